// The framed point bar shared by the panels: fill lengths always inside the bar, and its pixels.
#include "panels/bar_drawing.h"

#include <gtest/gtest.h>

#include <climits>

#include "status_test_support.h"

namespace {

using status_test::canvas;

TEST(bar_drawing, FillLengthStaysInsideTheBar) {
  struct fill_case {
    int width;
    long long current, maximum;
    int expected;
  };
  const fill_case cases[] = {
      {217, 60, 120, 108},     {100, 5, 0, 100},           {100, 0, -10, 0},     {100, -5, 10, 0},
      {100, 200, 100, 100},    {100, INT_MAX, 1, 100},     {100, INT_MIN, INT_MAX, 0},
      {100, INT_MAX, INT_MAX, 100}, {0, 5, 5, 0},          {-3, 5, 5, 0},        {100, 99, 100, 99},
  };
  for (const fill_case& c : cases)
    EXPECT_EQ(bar_fill_length(c.width, c.current, c.maximum), c.expected)
        << c.width << " " << c.current << "/" << c.maximum;
}

const quor_rgb bright(255, 32, 32), dark(128, 0, 0);

TEST(bar_drawing, PartBarHasFrameCentreLineAndCutEnd) {
  canvas c(40, 20, color_black);
  draw_meter_bar(c.view, 5, 5, 20, 6, 7, bright, dark);
  for (int y = 4; y <= 11; y++) {
    EXPECT_EQ(c.at(4, y), color_white) << y;
    EXPECT_EQ(c.at(25, y), color_white) << y;
  }
  EXPECT_EQ(c.at(4, 3), color_black);
  EXPECT_EQ(c.at(4, 12), color_black);
  // Top and bottom rows bright up to the end, whose corner pixels are black.
  for (int y : {5, 10}) {
    EXPECT_EQ(c.count_in_row(y, 5, 25, bright), 6) << y;
    EXPECT_EQ(c.at(10, y), bright) << y;
    EXPECT_EQ(c.at(11, y), color_black) << y;
    EXPECT_EQ(c.at(12, y), color_black) << y;
  }
  // The body is dark over the centre line, which shows white beyond the fill.
  EXPECT_EQ(c.count_in_row(8, 5, 25, dark), 7);
  EXPECT_EQ(c.count_in_row(8, 12, 25, color_white), 13);
  EXPECT_EQ(c.at(11, 7), dark);
}

TEST(bar_drawing, FullAndEmptyBars) {
  canvas full(40, 20, color_black);
  draw_meter_bar(full.view, 5, 5, 20, 6, 20, bright, dark);
  EXPECT_EQ(full.at(24, 5), bright);
  EXPECT_EQ(full.at(24, 10), bright);
  EXPECT_EQ(full.count_in_row(5, 5, 25, bright), 20);

  // A fill beyond the width draws as full, never past the frame.
  canvas over(40, 20, color_black);
  draw_meter_bar(over.view, 5, 5, 20, 6, 500, bright, dark);
  EXPECT_EQ(over.memory, full.memory);

  canvas empty(40, 20, color_black);
  draw_meter_bar(empty.view, 5, 5, 20, 6, 0, bright, dark);
  EXPECT_EQ(empty.count(dark), 0);
  EXPECT_EQ(empty.count(bright), 0);
  EXPECT_EQ(empty.count_in_row(8, 4, 25, color_white), 21);
  canvas negative(40, 20, color_black);
  draw_meter_bar(negative.view, 5, 5, 20, 6, -8, bright, dark);
  EXPECT_EQ(negative.memory, empty.memory);
}

}  // namespace
