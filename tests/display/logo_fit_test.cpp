#include "display/logo_fit.h"

#include <gtest/gtest.h>

TEST(LogoFit, KeepsOrShrinksWithAspect) {
  struct {
    int room, width, height;
  } cases[] = {
      {0, 192, 43},    // no limit known
      {-5, 192, 43},   // no limit known
      {500, 192, 43},  // ample room: never enlarged
      {192, 192, 43},  // exactly fits
      {191, 191, 43},  // one pixel short: height rounds, not truncates
      {156, 156, 35},  // a narrow left column (43*156/192 = 34.9)
      {96, 96, 22},    // half (21.5 rounds up)
      {3, 3, 1},       // tiny room: at least a pixel high
      {1, 1, 1},
  };
  for (const auto& c : cases) {
    logo_size s = fit_logo(192, 43, c.room);
    EXPECT_EQ(s.width, c.width) << "room " << c.room;
    EXPECT_EQ(s.height, c.height) << "room " << c.room;
    EXPECT_LE(s.width, c.room > 0 ? c.room : s.width) << "room " << c.room;
  }
}
