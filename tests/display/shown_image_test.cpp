// The record of what a window shows, which limits a repaint's copy to the rows that changed.
#include <gtest/gtest.h>

#include <vector>

#include "display/pixel_draw.h"
#include "display/shown_image.h"

namespace {

struct image {
  std::vector<uint8_t> memory;
  pixel_view view;
  image(int width, int height) : memory((size_t)width * height * 4) {
    view = pixel_view{memory.data(), width, height, width * 4};
    pixel_draw::clear(view, color_black);
  }
};

TEST(ShownImage, OnlyTheRowsThatChangedAreCopied) {
  shown_image shown;
  image frame(8, 6);
  shown_image::rows r = shown.take_changes(frame.view);
  EXPECT_EQ(r.first, 0);  // nothing was shown yet: everything
  EXPECT_EQ(r.end, 6);
  EXPECT_TRUE(shown.take_changes(frame.view).empty());

  struct change_case {
    int x, y;
    quor_rgb color;
    int first, end;
  };
  // Each case changes one pixel of the frame as it was left by the case before.
  const change_case cases[] = {
      {7, 5, color_red, 5, 6},   // the bottom row only (a prompt line)
      {0, 0, color_red, 0, 1},   // the top row only
      {3, 2, color_blue, 2, 3},  // one row in the middle
  };
  for (const change_case& c : cases) {
    pixel_draw::set_pixel(frame.view, c.x, c.y, c.color);
    r = shown.take_changes(frame.view);
    EXPECT_EQ(r.first, c.first) << c.y;
    EXPECT_EQ(r.end, c.end) << c.y;
  }
  // Two rows apart: the copy covers the rows between them too.
  pixel_draw::set_pixel(frame.view, 1, 1, color_green);
  pixel_draw::set_pixel(frame.view, 1, 4, color_green);
  r = shown.take_changes(frame.view);
  EXPECT_EQ(r.first, 1);
  EXPECT_EQ(r.end, 5);
  // A pixel changed back to what was shown before the last copy counts as a change.
  pixel_draw::set_pixel(frame.view, 1, 4, color_black);
  r = shown.take_changes(frame.view);
  EXPECT_EQ(r.first, 4);
  EXPECT_EQ(r.end, 5);
}

TEST(ShownImage, AnotherSizeOrALostScreenSendsEverything) {
  shown_image shown;
  image small(4, 3), large(5, 3);
  shown.take_changes(small.view);
  shown_image::rows r = shown.take_changes(large.view);
  EXPECT_EQ(r.first, 0);
  EXPECT_EQ(r.end, 3);
  shown.forget();
  r = shown.take_changes(large.view);
  EXPECT_EQ(r.end, 3);
  EXPECT_TRUE(shown.take_changes(large.view).empty());
  EXPECT_TRUE(shown.take_changes(pixel_view()).empty());
  EXPECT_EQ(shown.take_changes(large.view).end, 3);  // after an image without pixels, all again
}

}  // namespace
