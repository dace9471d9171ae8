#include "panels/automap_geometry.h"

automap_geometry automap_geometry_for(int automap_size) {
  automap_geometry g;
  g.cell_size = automap_size | 1;
  if (g.cell_size < 5) g.cell_size = 5;
  // A setting file may hold any number; beyond this the map would outgrow any screen.
  if (g.cell_size > max_automap_cell_size) g.cell_size = max_automap_cell_size;
  g.view_size = 18 * g.cell_size + 3;
  g.panel_width = g.view_size + 2;
  g.panel_height = g.view_size + 23;
  return g;
}
