// The logo's drawn size: whole inside the room the left column leaves it.
#pragma once

struct logo_size {
  int width;
  int height;
};

// The logo at its own size when room_width holds it; otherwise scaled down to room_width with
// its aspect kept (never below one pixel). A room of 0 or less means no limit.
logo_size fit_logo(int logo_width, int logo_height, int room_width);
