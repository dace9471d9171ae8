#include "panels/automap_geometry.h"

#include <gtest/gtest.h>

namespace {

TEST(automap_geometry, CellSizeIsOddAndAtLeastFive) {
  struct row {
    int setting, cell, view, width, height;
  };
  const row rows[] = {
      {11, 11, 201, 203, 224}, {10, 11, 201, 203, 224}, {15, 15, 273, 275, 296},
      {7, 7, 129, 131, 152},   {4, 5, 93, 95, 116},     {-3, 5, 93, 95, 116},
  };
  for (const row& r : rows) {
    automap_geometry g = automap_geometry_for(r.setting);
    EXPECT_EQ(g.cell_size, r.cell) << r.setting;
    EXPECT_EQ(g.view_size, r.view) << r.setting;
    EXPECT_EQ(g.panel_width, r.width) << r.setting;
    EXPECT_EQ(g.panel_height, r.height) << r.setting;
  }
}

TEST(automap_geometry, TheFloatingMapOpensBesideTheMainWindow) {
  const screen_rect screen{0, 0, 1280, 1024};
  struct place_case {
    const char* what;
    screen_rect main;
    int x, y;
  };
  const place_case cases[] = {
      {"room on the right", {10, 20, 900, 700}, 918, 20},
      {"room only on the left", {400, 30, 870, 700}, 400 - 8 - 200, 30},
      // Maximised: over the main window's right edge, below its menus.
      {"no room beside", {0, 0, 1280, 1000}, 1280 - 200 - 8, 60},
  };
  for (const place_case& c : cases) {
    int x = -1, y = -1;
    floating_map_position(c.main, 200, 220, screen, &x, &y);
    EXPECT_EQ(x, c.x) << c.what;
    EXPECT_EQ(y, c.y) << c.what;
    // Never at the screen's corner, where it would cover the menus.
    EXPECT_FALSE(x == 0 && y == 0) << c.what;
    EXPECT_LE(x + 200, screen.width) << c.what;
    EXPECT_LE(y + 220, screen.height) << c.what;
  }
}

}  // namespace
