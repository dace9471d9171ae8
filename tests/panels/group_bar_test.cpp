// The group display's bars, pixel by pixel, in both orientations, inverted or not, stacked or
// side by side.
#include "panels/group_display/group_bar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "group_test_canvas.h"

namespace {

// Each case gives current, maximum, bar length and the expected filled length; for {3, 8, 8} the
// fill is 3 * 8 / 8 = 3, and for {1, 3, 10} it is 10 / 3 = 3.33, kept as 3.
TEST(group_bar, Fill) {
  struct fill_case {
    int current, maximum, length, fill;
  };
  const fill_case cases[] = {
      {3, 8, 8, 3},
      {1, 3, 10, 3},  // rounds down
      // A maximum of 0 (or below) counts as 1; above the maximum is a full bar.
      {1, 0, 10, 10},
      {0, 0, 10, 0},
      {5, -4, 10, 10},
      {200, 100, 10, 10},
      {-5, 100, 10, 0},
      // Huge values neither overflow nor leave the bar.
      {INT_MAX, INT_MAX, 50, 50},
      {INT_MAX, 1, 50, 50},
      {INT_MIN, 1, 50, 0},
      {INT_MAX / 2, INT_MAX, 50, 24},
  };
  // The failure message prints current/maximum so a broken case can be found among the eleven.
  for (const fill_case& c : cases)
    EXPECT_EQ(bar_fill(c.current, c.maximum, c.length), c.fill) << c.current << "/" << c.maximum;
}

// A bar 8 long and 4 high at (3, 2), three eighths full.
TEST(group_bar, Pictures) {
  // One expected picture for each orientation (1 or 2), inversion and stacking combination; the
  // eight cases below cover every combination once.
  struct bar_case {
    int orientation;
    bool inverted;
    bool stacked;
    std::string expected;
  };
  const bar_case cases[] = {
      {1, false, true,
       picture({"..............", "..g...........", "..g...........", "..gHHk........", "..ghhh........",
                "..gggggggg....", "..............", ".............."})},
      {1, true, true,
       picture({"..............", "..........g...", "..........g...", ".....kHHHHH...", ".....hhhhhh...",
                "...gggggggg...", "..............", ".............."})},
      {2, false, true,
       picture({"..............", "...........g..", "...........g..", "........kHHg..", "........hhhg..",
                "....gggggggg..", "..............", ".............."})},
      {2, true, true,
       picture({"..............", "..g...........", "..g...........", "..gHHHHHk.....", "..ghhhhhh.....",
                "..g.ggggggg...", "..............", ".............."})},
      {1, false, false,
       picture({"..............", "..G.......G...", "..G.......G...", "..GHHkGGGGG...", "..Ghhk....G...",
                "..G.......G...", "..............", ".............."})},
      {1, true, false,
       picture({"..............", "..G.......G...", "..G.......G...", "..G.GkHHHHG...", "..G..hhhhhG...",
                "..G.......G...", "..............", ".............."})},
      {2, false, false,
       picture({"..............", "...G.......G..", "...G.......G..", "...GGGGGkHHG..", "...G....khhG..",
                "...G.......G..", "..............", ".............."})},
      {2, true, false,
       picture({"..............", "...G.......G..", "...G.......G..", "...GHHHHkG.G..", "...Ghhhhh..G..",
                "...G.......G..", "..............", ".............."})},
  };
  for (const bar_case& c : cases) {
    group_test_canvas canvas(14, 8);
    // Bar at x 3, y 2, 8 long and 4 high, filled 3 of 8, which is 3 pixels by the first Fill case.
    // The 14 by 8 canvas is larger than the bar, so stray pixels outside it would show up in the
    // picture.
    draw_group_bar(canvas.view, 3, 2, 8, 4, 3, 8, hp_bar_colors, {c.orientation, c.inverted, c.stacked});
    // On failure the message names the combination, because the pictures alone look alike.
    EXPECT_EQ(canvas.art(), c.expected) << "orientation " << c.orientation << (c.inverted ? " inverted" : "")
                                        << (c.stacked ? " stacked" : " side by side");
  }
}

TEST(group_bar, EmptyAndFullBars) {
  // Not inverted, an empty bar shows no colour; inverted, a full bar keeps one column.
  for (int orientation : {1, 2}) {
    group_test_canvas empty(14, 8);
    // Current 0 of 8, not inverted: the art must contain none of the letters h, H or k.
    draw_group_bar(empty.view, 3, 2, 8, 4, 0, 8, hp_bar_colors, {orientation, false, true});
    EXPECT_EQ(empty.art().find_first_of("hHk"), std::string::npos) << empty.art();
    group_test_canvas full(14, 8);
    // Current 8 of 8, inverted: exactly one 'h' must be left in the picture, not zero.
    draw_group_bar(full.view, 3, 2, 8, 4, 8, 8, hp_bar_colors, {orientation, true, true});
    std::string art = full.art();
    EXPECT_EQ(std::count(art.begin(), art.end(), 'h'), 1) << art;
  }
}

// 3 heights times 2 orientations times 2 inversions times 2 stackings give 24 canvases, each drawn
// three times.
TEST(group_bar, TinyAndClippedBarsStayInTheView) {
  // One pixel high or long, or mostly outside: nothing is written outside the view.
  for (int height : {1, 2, 3})
    for (int orientation : {1, 2})
      for (bool inverted : {false, true})
        for (bool stacked : {true, false}) {
          group_test_canvas canvas(6, 6);
          bar_look look{orientation, inverted, stacked};
          // A bar one pixel long at (1, 1), completely full.
          draw_group_bar(canvas.view, 1, 1, 1, height, 1, 1, mana_bar_colors, look);
          // Starts at (-3, -2) and is 5 long, so most of it lies above and left of the 6 by 6
          // view.
          draw_group_bar(canvas.view, -3, -2, 5, height, 1, 1, mana_bar_colors, look);
          // Starts at (4, 5) and is 9 long, so it runs past the right and bottom edges; filled 2
          // of 3.
          draw_group_bar(canvas.view, 4, 5, 9, height, 2, 3, mana_bar_colors, look);
          EXPECT_TRUE(canvas.padding_untouched()) << canvas.art();
          // Clipping must not remove everything: some 'g' or 'G' has to remain visible.
          EXPECT_NE(canvas.art().find_first_of("gG"), std::string::npos) << canvas.art();
        }
}

}  // namespace
