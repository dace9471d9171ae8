/*
 * Tests the automap's pure size and placement functions. They check how a cell-size setting
 * becomes the view and panel sizes, where a floating map opens beside the main window, and how a
 * remembered window position is pulled back onto a screen.
 */
#include "panels/automap/automap_geometry.h"

#include <gtest/gtest.h>

namespace {

TEST(automap_geometry, CellSizeIsOddAndAtLeastFive) {
  struct row {
    int setting, cell, view, width, height;
  };
  // Settings become odd and at least 5: 10 becomes 11, while 4 and -3 become 5. In each row the
  // view is 18 cells plus 3 (11 gives 201), and the panel is 2 wider and 23 taller (203 by 224).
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
  // For a 200 by 220 map with an 8-pixel gap: to the right of a main window at x 10 and 900 wide,
  // 10 + 900 + 8 = 918; on the left, 400 - 8 - 200 = 192; with no room on either side, 1280 - 200
  // - 8 = 1072 at y 60.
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

TEST(automap_geometry, AKeptMapWindowStaysOnTheScreen) {
  // A second screen to the right of a first one, as the toolkit reports it.
  const screen_rect screen{1280, 24, 1024, 744};
  struct keep_case {
    const char* what;
    int x, y;
    int width, height;
    int want_x, want_y;
  };
  // The screen spans x 1280 to 2304 and y 24 to 768. Each edge is clamped, and where both limits
  // clash the top-left one wins, so a window larger than the screen ends at (1280, 24).
  const keep_case cases[] = {
      {"inside stays", 1300, 100, 200, 220, 1300, 100},
      {"exactly at the far corner stays", 2304 - 200, 768 - 220, 200, 220, 2304 - 200, 768 - 220},
      {"past the right and bottom", 2250, 700, 200, 220, 2304 - 200, 768 - 220},
      {"left of the screen, above its top bar", -30, 0, 200, 220, 1280, 24},
      {"far away", 100000, -100000, 200, 220, 2304 - 200, 24},
      {"wider and taller than the screen", 1500, 300, 1100, 800, 1280, 24},
  };
  for (const keep_case& c : cases) {
    int x = c.x, y = c.y;
    keep_window_on_screen(c.width, c.height, screen, &x, &y);
    EXPECT_EQ(x, c.want_x) << c.what;
    EXPECT_EQ(y, c.want_y) << c.what;
  }
}

}  // namespace
