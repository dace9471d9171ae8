#include "app/frame_layout.h"

#include <gtest/gtest.h>

namespace {

using slot = layout_slot;

struct rect {
  int x, y, width, height;
};

void expect_at(const panel_placement& p, rect r, const char* what) {
  EXPECT_TRUE(p.placed) << what;
  EXPECT_EQ(p.x, r.x) << what;
  EXPECT_EQ(p.y, r.y) << what;
  EXPECT_EQ(p.width, r.width) << what;
  EXPECT_EQ(p.height, r.height) << what;
}

TEST(frame_layout, EveryPlaceOfTheLeftBottomLayout) {
  // Input, main text, directions, hints, function keys, popup bar, channel strip (25 %),
  // group (60 high), status display (42), status bar (21), docked automap (150 x 170).
  std::vector<layout_request> requests = {
      {slot::input, 0, 48},          {slot::main_text, 0, 0},       {slot::right_top, 0, 0},
      {slot::right_fill, 0, 0},      {slot::bottom_bar_fixed, 358, 0}, {slot::bottom_bar_fill, 0, 0},
      {slot::channel_strip, 0, 25},  {slot::left_second, 0, 60},    {slot::status_display, 0, 42},
      {slot::status_bar, 0, 21},     {slot::left_first, 150, 170},
  };
  std::vector<panel_placement> p = lay_out_panels(984, 700, 2, requests);
  ASSERT_EQ(p.size(), requests.size());
  const int L = 154, R = 883;
  expect_at(p[2], {885, 2, 97, 130}, "direction buttons");
  expect_at(p[3], {885, 134, 97, 566}, "hint buttons");
  expect_at(p[10], {2, 528, 150, 170}, "automap");
  expect_at(p[7], {2, 458, 150, 60}, "group display under the automap's column width");
  expect_at(p[4], {L, 654, 358, 46}, "function keys");
  expect_at(p[5], {L + 358, 654, 984 - L - 358, 46}, "popup bar to the right edge");
  expect_at(p[9], {L, 633, R - L, 21}, "status bar");
  expect_at(p[0], {L, 585, R - L, 48}, "input");
  expect_at(p[8], {L, 543, R - L, 42}, "status display");
  expect_at(p[6], {L, 0, R - L, 543 * 25 / 100}, "channel strip");
  expect_at(p[1], {L, 135, R - L, 543 - 135}, "main text");
}

TEST(frame_layout, SmallerLayouts) {
  std::vector<layout_request> requests = {{slot::input, 0, 48}, {slot::main_text, 0, 0}, {slot::left_second, 0, 60}};
  // Left top: the group display at the top of a 160-wide column.
  std::vector<panel_placement> top = lay_out_panels(800, 600, 1, requests);
  expect_at(top[2], {2, 2, 160, 60}, "group, left top");
  expect_at(top[1], {164, 0, 636, 552}, "main text beside it");
  // Left bottom without a bottom bar: the group display sits on the bottom edge.
  std::vector<panel_placement> bottom = lay_out_panels(800, 600, 2, requests);
  expect_at(bottom[2], {2, 538, 160, 60}, "group, left bottom");
  // Embedded: the main text holds the left column's panels itself.
  std::vector<panel_placement> embedded = lay_out_panels(800, 600, 0, requests);
  EXPECT_FALSE(embedded[2].placed);
  expect_at(embedded[0], {0, 552, 800, 48}, "input, full width");
  expect_at(embedded[1], {0, 0, 800, 552}, "main text, full width");
}

TEST(frame_layout, EdgeCases) {
  // Direction buttons off, hint buttons on: the hints start at the top and reach the bottom.
  std::vector<panel_placement> hints = lay_out_panels(984, 700, 2, {{slot::right_fill, 0, 0}, {slot::main_text, 0, 0}});
  expect_at(hints[0], {885, 2, 97, 698}, "hint buttons alone");
  // Left top with the docked map shown and the group display on.
  std::vector<panel_placement> top =
      lay_out_panels(984, 700, 1, {{slot::left_first, 203, 224}, {slot::left_second, 0, 80}, {slot::main_text, 0, 0}});
  expect_at(top[0], {2, 2, 203, 224}, "automap");
  expect_at(top[1], {2, 2 + 224 + 10, 203, 80}, "group display 10 below the map, as wide");
  EXPECT_EQ(top[2].x, 203 + 4);
  // 400 pixels between the top and the status display: a 25 % channel strip is 100 high.
  std::vector<panel_placement> channel =
      lay_out_panels(984, 400 + 42, 0,
                     {{slot::channel_strip, 0, 25}, {slot::status_display, 0, 42}, {slot::main_text, 0, 0}});
  expect_at(channel[0], {0, 0, 984, 100}, "channel strip");
  expect_at(channel[2], {0, 100, 984, 300}, "main text below it");
}

TEST(frame_layout, TinyFramesStillGiveEveryPanelAPixel) {
  std::vector<layout_request> requests = {
      {slot::input, 0, 48}, {slot::main_text, 0, 0}, {slot::right_fill, 0, 0}, {slot::left_second, 0, 60}};
  for (int size : {0, 1, 50, 120}) {
    std::vector<panel_placement> p = lay_out_panels(size, size, 1, requests);
    for (size_t i = 0; i < p.size(); i++) {
      ASSERT_TRUE(p[i].placed) << size << " " << i;
      EXPECT_GE(p[i].width, 1) << size << " " << i;
      EXPECT_GE(p[i].height, 1) << size << " " << i;
    }
    // The main column is at least one pixel wide, right of the left column.
    EXPECT_EQ(p[1].x, 164) << size;
  }
}

TEST(frame_layout, PanelsThatWantNothingAreNotPlaced) {
  std::vector<layout_request> requests = {{}, {slot::main_text, 0, 0}, {}};
  std::vector<panel_placement> p = lay_out_panels(640, 480, 2, requests);
  EXPECT_FALSE(p[0].placed);
  EXPECT_FALSE(p[2].placed);
  expect_at(p[1], {0, 0, 640, 480}, "main text alone");
}

}  // namespace
