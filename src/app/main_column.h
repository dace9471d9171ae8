// The horizontal extent of the frame's main column (main text, input, status panels): the
// right column of direction and hint buttons and, in the left layouts, the column of the
// docked automap or the group display stay outside it.
#pragma once

struct main_column {
  int left;
  int right;
};

struct main_column_settings {
  bool direction_buttons = false;
  bool hint_buttons = false;
  int layout = 0;  // 0 embedded, 1 left top, 2 left bottom
  bool automap_docked_and_shown = false;
  int automap_width = 0;
  bool group_display = false;
};

// As the frame's layout (lay_out_panels) places a main-column panel among these.
main_column main_column_edges(int width, const main_column_settings& s);
