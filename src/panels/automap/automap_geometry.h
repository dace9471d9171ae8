// The automap's sizes from its cell size: the layout needs them before the map draws anything.
#pragma once

struct automap_geometry {
  // Odd, at least 5.
  int cell_size;
  // The renderer window: 18 cells and 3 pixels square.
  int view_size;
  // The panel around it: a pixel of frame on each side and the 21-pixel title strip.
  int panel_width;
  int panel_height;
};

enum { max_automap_cell_size = 101 };

automap_geometry automap_geometry_for(int automap_size);

struct screen_rect {
  int x, y, width, height;
};

// Where the map's own window opens: beside the main window on the right, or on its left when
// the screen has no room there, level with the main window's top; kept on the screen. Never the
// screen's corner over the main window's menus.
void floating_map_position(const screen_rect& main_window, int map_width, int map_height, const screen_rect& screen,
                           int* x, int* y);

// A kept window position moved just enough that the whole window is on the screen (a screen
// since unplugged or made smaller); a window larger than the screen keeps its top left corner on it.
void keep_window_on_screen(int width, int height, const screen_rect& screen, int* x, int* y);
