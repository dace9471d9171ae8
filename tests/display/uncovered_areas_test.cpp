// The parts of a window left to a client-context copy once its children's areas are taken out.
#include "display/uncovered_areas.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

bool inside(const area_rect& r, int x, int y) { return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height; }

struct uncovered_case {
  const char* what;
  area_rect area;
  std::vector<area_rect> covers;
  int pieces;  // how many rectangles, where it matters; -1 where it does not
};

TEST(UncoveredAreas, EveryUncoveredPixelIsCopiedOnceAndNoCoveredOne) {
  const uncovered_case cases[] = {
      {"no children", {0, 0, 30, 20}, {}, 1},
      // The main text: a 2-pixel border around the text control, the scrollbar at the right.
      {"border around the text and the scrollbar", {0, 0, 30, 20}, {{2, 2, 20, 16}, {26, 0, 4, 20}}, 4},
      {"a band of changed rows across the text", {0, 5, 30, 3}, {{2, 2, 20, 16}}, 2},
      {"a child outside the area", {0, 0, 30, 20}, {{40, 40, 5, 5}}, 1},
      {"a child over all of it", {0, 0, 30, 20}, {{-5, -5, 50, 50}}, 0},
      {"an empty child", {0, 0, 30, 20}, {{5, 5, 0, 9}, {5, 5, 9, -1}}, 1},
      {"children overlapping each other", {0, 0, 30, 20}, {{5, 5, 10, 10}, {10, 10, 10, 8}}, -1},
      {"an empty area", {0, 0, 0, 20}, {}, 0},
  };
  for (const uncovered_case& c : cases) {
    std::vector<area_rect> pieces = uncovered_areas(c.area, c.covers);
    if (c.pieces >= 0) {
      EXPECT_EQ((int)pieces.size(), c.pieces) << c.what;
    }
    for (int y = -6; y < 50; y++) {
      for (int x = -6; x < 50; x++) {
        int copies = 0;
        for (const area_rect& p : pieces) copies += inside(p, x, y);
        bool covered = false;
        for (const area_rect& cover : c.covers) covered = covered || inside(cover, x, y);
        int expected = inside(c.area, x, y) && !covered ? 1 : 0;
        ASSERT_EQ(copies, expected) << c.what << " at " << x << "," << y;
      }
    }
  }
}

}  // namespace
