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
