#include "panels/automap/automap_geometry.h"

#include <algorithm>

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

void floating_map_position(const screen_rect& main_window, int map_width, int map_height, const screen_rect& screen,
                           int* x, int* y) {
  const int gap = 8;
  int right = main_window.x + main_window.width + gap;
  int left = main_window.x - gap - map_width;
  int screen_right = screen.x + screen.width;
  if (right + map_width <= screen_right)
    *x = right;
  else if (left >= screen.x)
    *x = left;
  else
    // No room on either side: over the main window's right edge, clear of its menus below.
    *x = std::max(screen.x, std::min(main_window.x + main_window.width, screen_right) - map_width - gap);
  *y = main_window.y;
  if (*x < main_window.x + main_window.width && *x + map_width > main_window.x) *y = main_window.y + 60;
  *y = std::max(screen.y, std::min(*y, screen.y + screen.height - map_height));
}

void keep_window_on_screen(int width, int height, const screen_rect& screen, int* x, int* y) {
  *x = std::max(screen.x, std::min(*x, screen.x + screen.width - width));
  *y = std::max(screen.y, std::min(*y, screen.y + screen.height - height));
}
