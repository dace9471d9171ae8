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

}  // namespace
