// The group display without the toolkit: its height as members come and go, the member under
// the pointer, and the whole panel's picture in both orientations, stacked or side by side.
#include "panels/group_display/group_display_model.h"

#include <gtest/gtest.h>

#include <string>

#include "group_test_canvas.h"
#include "support/log_capture.h"

namespace {

// Every printable byte: a solid block 2 wide and `height` high.
glyph_table block_font(int height) {
  glyph_table font;
  for (int c = glyph_table::first_glyph; c <= glyph_table::last_glyph; c++) {
    glyph_coverage g;
    g.width = 2;
    g.height = height;
    g.coverage.assign((size_t)(2 * height), 255);
    font.set((unsigned char)c, g);
  }
  return font;
}

std::string line(int hp, int hp_max, int mana, int mana_max, int move, int move_max, const std::string& name_part) {
  return std::to_string(hp) + " " + std::to_string(hp_max) + " " + std::to_string(mana) + " " +
         std::to_string(mana_max) + " " + std::to_string(move) + " " + std::to_string(move_max) + " " + name_part;
}

bool update(group_display_model& model, const std::string& payload) {
  return model.update(payload.data(), (int)payload.size());
}

TEST(group_display_model, RowHeightsFromTheFont) {
  group_display_model model;
  EXPECT_EQ(model.full_row_height(), 24);
  EXPECT_EQ(model.short_row_height(), 13);
  model.measure(block_font(15));
  EXPECT_EQ(model.full_row_height(), 24);
  EXPECT_EQ(model.short_row_height(), 13);
  model.measure(block_font(12));
  EXPECT_EQ(model.full_row_height(), 18);
  EXPECT_EQ(model.short_row_height(), 10);
  // A font without glyphs still leaves rows of a pixel.
  model.measure(glyph_table());
  EXPECT_EQ(model.full_row_height(), 1);
  EXPECT_EQ(model.short_row_height(), 1);
}

TEST(group_display_model, HeightAsMembersComeAndGo) {
  group_display_model model;
  const int F = 24, S = 13;
  EXPECT_EQ(model.wanted_height(), 1);
  const std::string full = line(1, 1, 1, 1, 1, 1, "Full");
  const std::string follower = line(1, 1, 1, 1, 1, 1, ".Dog.");
  const std::string separated = line(1, 1, 1, 1, 1, 1, "-Cat");
  struct step {
    std::string payload;
    bool shown;
    int height;
  };
  const step steps[] = {
      {full, true, F + 2},
      {full + "\n" + full, true, 2 * F + 3},
      // The first short row brings the six pixels of the followers' gap.
      {full + "\n" + full + "\n" + follower, true, 2 * F + S + 3 + 1 + 6},
      // Three full and two short: 3 F + 2 S + 12.
      {full + "\n" + full + "\n" + full + "\n" + follower + "\n" + separated, true, 3 * F + 2 * S + 12},
      {separated, true, S + 2 + 6},
      // A refused later line leaves the members before it.
      {full + "\nbad\n" + full, true, F + 2},
      // A refused first line and an empty payload empty the list.
      {"bad\n" + full, false, 1},
      {full, true, F + 2},
      {"", false, 1},
  };
  for (const step& s : steps) {
    EXPECT_EQ(update(model, s.payload), s.shown) << s.payload;
    EXPECT_EQ(model.wanted_height(), s.height) << s.payload;
  }
  update(model, full + "\n" + follower);
  model.reset();
  EXPECT_TRUE(model.members().empty());
  EXPECT_EQ(model.wanted_height(), 1);
}

TEST(group_display_model, HeightOfAHugeListIsCapped) {
  group_display_model model;
  std::string many;
  for (int i = 0; i < 10000; i++) many += line(i, 10000, 1, 1, 1, 1, i % 2 ? ".F." : "M") + "\n";
  ASSERT_TRUE(update(model, many));
  EXPECT_EQ(model.members().size(), 10000u);
  EXPECT_EQ(model.wanted_height(), (int)group_display_model::max_panel_height);
}

TEST(group_display_model, FitHeight) {
  struct fit_case {
    int layout;
    group_rect now;
    int height;
    group_rect fitted;
  };
  const fit_case cases[] = {
      {1, {2, 100, 160, 50}, 80, {2, 100, 160, 80}},
      {0, {7, 10, 90, 50}, 20, {7, 10, 90, 20}},
      // Left bottom: the bottom edge stays where it was.
      {2, {2, 500, 160, 50}, 80, {2, 470, 160, 80}},
      {2, {2, 500, 160, 50}, 26, {2, 524, 160, 26}},
  };
  for (const fit_case& c : cases) {
    group_rect r = fit_group_height(c.now, c.height, c.layout);
    EXPECT_EQ(r.x, c.fitted.x);
    EXPECT_EQ(r.y, c.fitted.y) << "layout " << c.layout;
    EXPECT_EQ(r.width, c.fitted.width);
    EXPECT_EQ(r.height, c.fitted.height);
  }
}

TEST(group_display_model, MemberUnderThePointer) {
  group_display_model model;  // rows of 24 and 13
  update(model, line(1, 1, 1, 1, 1, 1, "Ann") + "\n" + line(1, 1, 1, 1, 1, 1, "Bob") + "\n" +
                    line(1, 1, 1, 1, 1, 1, ".Dog.") + "\n" + line(1, 1, 1, 1, 1, 1, "-Cat") + "\n" +
                    line(1, 1, 1, 1, 1, 1, "-Rat"));
  struct pointer_case {
    int y;
    const char* tooltip;
  };
  const pointer_case cases[] = {
      {0, "Status for group member 'Ann'."},
      {1, "Status for group member 'Ann'."},
      {25, "Status for group member 'Ann'."},
      {26, "Status for group member 'Bob'."},
      {50, "Status for group member 'Bob'."},
      {51, "Status for group member 'Dog'."},
      {64, "Status for group member 'Dog'."},
      // The separator's gap, then the separated followers.
      {65, ""},
      {67, ""},
      {68, "Status for group member 'Cat'."},
      {81, "Status for group member 'Cat'."},
      {82, "Status for group member 'Rat'."},
      {95, "Status for group member 'Rat'."},
      {96, ""},
      {5000, ""},
  };
  for (const pointer_case& c : cases) EXPECT_EQ(model.tooltip_at(c.y), c.tooltip) << "y " << c.y;
  model.reset();
  EXPECT_EQ(model.tooltip_at(3), "");
}

// Where the name's top left pixel lands: a full row at the top and a short row below it, in a
// panel 40 wide, with text 12 high and 4 wide (rows 18 and 10; bars 12 long stacked, 8 side by side).
TEST(group_display_model, NamePositions) {
  struct name_case {
    int orientation;
    int style;
    int full_x, full_y;
    int short_x, short_y;
  };
  const name_case cases[] = {
      {1, 1, 18, 5, 18, 19},
      {1, 2, 3, 1, 14, 19},
      {2, 1, 18, 5, 18, 20},
      {2, 2, 34, 1, 34, 19},
  };
  glyph_table font = block_font(12);
  for (const name_case& c : cases) {
    for (bool follower : {false, true}) {
      group_display_model model;
      model.measure(font);
      // No points, not inverted: no bar colour; the name is the only white.
      update(model, line(0, 1, 0, 1, 0, 1, "Ab") + "\n" + line(0, 1, 0, 1, 0, 1, ".Cd."));
      group_test_canvas canvas(40, model.wanted_height());
      model.paint(canvas.view, font, {c.orientation, c.style, false, quor_rgb(1, 2, 3)});
      int first_y = follower ? 19 : 0;
      int found_x = -1, found_y = -1;
      for (int y = first_y; y < canvas.view.height && found_y < 0; y++)
        for (int x = 0; x < canvas.view.width; x++)
          if (canvas.at(x, y) == quor_rgb(254, 254, 254)) {
            found_x = x;
            found_y = y;
            break;
          }
      EXPECT_EQ(found_x, follower ? c.short_x : c.full_x)
          << "orientation " << c.orientation << " style " << c.style << (follower ? " short" : " full")
          << canvas.art();
      EXPECT_EQ(found_y, follower ? c.short_y : c.full_y)
          << "orientation " << c.orientation << " style " << c.style << (follower ? " short" : " full");
    }
  }
}

// One full row and one short row, the whole panel: 30 wide, text 11 high and 4 wide (rows 16
// and 9). Stacked bars are 7 long, side by side 5. Black shows as '.'.
TEST(group_display_model, PanelPictures) {
  struct panel_case {
    group_look look;
    std::string expected;
  };
  const quor_rgb frame(1, 2, 3);
  const panel_case cases[] = {
      // Left layouts: bars fill from the left, names to their right, stacked.
      {{1, 1, false, frame},
       picture({"FFFFFFFFFFFFFFFFFFFFFFFFFFFFFF",
                "FF..........................FF",
                "FF.g........................FF",
                "FF.g........................FF",
                "FF.gHH.......WWWW...........FF",
                "FF.ghhh......WWWW...........FF",
                "FF.ggggggg...WWWW...........FF",
                "FF.g.........WWWW...........FF",
                "FF.g.........WWWW...........FF",
                "FF.gMMMMMM...WWWW...........FF",
                "FF.gmmmmmmm..WWWW...........FF",
                "FF.ggggggg...WWWW...........FF",
                "FF.g.........WWWW...........FF",
                "FF.g.........WWWW...........FF",
                "FF.g.........WWWW...........FF",
                "FF.g........................FF",
                "FF.ggggggg..................FF",
                "FF...........WWWW...........FF",
                "FF.g.........WWWW...........FF",
                "FF.g.........WWWW...........FF",
                "FF.gHHHHHH...WWWW...........FF",
                "FF.ggggggg...WWWW...........FF",
                "FF.g.........WWWW...........FF",
                "FF.g.........WWWW...........FF",
                "FF.gV........WWWW...........FF",
                "FF.ggggggg...WWWW...........FF",
                "FF...........WWWW...........FF",
                "FF...........WWWW...........FF",
                "FF..........................FF",
                "FF..........................FF",
                "FF..........................FF",
                "FF..........................FF",
                "FF..........................FF",
                "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"})},
      // Embedded: mirrored, side by side, inverted (the bars show the missing points). The
      // follower's short row keeps two stacked bars.
      {{2, 2, true, frame},
       picture({"FFFFFFFFFFFFFFFFFFFFFFFFFFFFFF",
                "FF......................WWWWFF",
                "FF......................WWWWFF",
                "FF......................WWWWFF",
                "FF......................WWWWFF",
                "FF......................WWWWFF",
                "FF......................WWWWFF",
                "FF......................WWWWFF",
                "FF......................WWWWFF",
                "FF......................WWWWFF",
                "FF..G....G..G....G..G...WGWWFF",
                "FF..G....G..G....G..G...WGWWFF",
                "FF..GHH..G..GGGG.G..GVVVVG..FF",
                "FF..Ghhh.G..G....G..GvvvvG..FF",
                "FF..G....G..G....G..G....G..FF",
                "FF..........................FF",
                "FF..........................FF",
                "FF......................WWWWFF",
                "FF.g....................WWWWFF",
                "FF.g....................WWWWFF",
                "FF.g....................WWWWFF",
                "FF.g.gggg...............WWWWFF",
                "FF.g....................WWWWFF",
                "FF.g....................WWWWFF",
                "FF.gVVVV................WWWWFF",
                "FF.g.gggg...............WWWWFF",
                "FF......................WWWWFF",
                "FF......................WWWWFF",
                "FF..........................FF",
                "FF..........................FF",
                "FF..........................FF",
                "FF..........................FF",
                "FF..........................FF",
                "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"})},
  };
  glyph_table font = block_font(11);
  for (const panel_case& c : cases) {
    group_display_model model;
    model.measure(font);
    update(model, line(5, 10, 10, 10, 0, 10, "Ab") + "\n" + line(10, 10, 0, 10, 3, 10, ".Cd."));
    ASSERT_EQ(model.wanted_height(), 16 + 9 + 2 + 1 + 6);
    group_test_canvas canvas(30, model.wanted_height());
    model.paint(canvas.view, font, c.look);
    EXPECT_EQ(canvas.art(frame, '.'), c.expected)
        << "orientation " << c.look.orientation << " style " << c.look.style << (c.look.inverted ? " inverted" : "");
  }
}

TEST(group_display_model, SeparatorBeforeTheFirstSeparatedFollower) {
  const quor_rgb frame(1, 2, 3);
  glyph_table font = block_font(10);
  group_display_model model;
  model.measure(font);  // rows 14 and 8
  update(model, line(1, 1, 1, 1, 1, 1, "A") + "\n" + line(1, 1, 1, 1, 1, 1, "-B") + "\n" +
                    line(1, 1, 1, 1, 1, 1, "-C"));
  group_test_canvas canvas(30, model.wanted_height());
  model.paint(canvas.view, font, {1, 1, false, frame});
  // After the full row (y 1..14) and its gap, y is 16: one more, a line at y 17 from x 2 to 27
  // (x 0, 1, 28 and 29 are the frame's), then 3 more before B.
  for (int x = 2; x < 28; x++) EXPECT_EQ(canvas.at(x, 17), frame) << "x " << x << canvas.art(frame);
  for (int y = 1; y < canvas.view.height - 1; y++)
    EXPECT_EQ(canvas.at(15, y) == frame, y == 17) << "y " << y << canvas.art(frame);

  // A separated follower first in the list gets the gap but no line.
  update(model, line(1, 1, 1, 1, 1, 1, "-B"));
  group_test_canvas alone(30, model.wanted_height());
  model.paint(alone.view, font, {1, 1, false, frame});
  for (int y = 1; y < alone.view.height - 1; y++) EXPECT_NE(alone.at(15, y), frame) << "y " << y;
}

TEST(group_display_model, HostileListsDrawWithinThePanel) {
  glyph_table font = block_font(12);
  group_display_model model;
  model.measure(font);
  std::string payload;
  for (int i = 0; i < 10000; i++)
    payload += line(i * 7919 - 20000000, i % 3 - 1, -i, 2147483647, 2147483647, 0,
                    (i % 3 == 0 ? "." : i % 3 == 1 ? "-" : "") + std::string(i % 50 == 0 ? 6000 : 5, 'x')) +
               "\n";
  ASSERT_TRUE(update(model, payload));
  for (int width : {1, 2, 7, 160, 400})
    for (int orientation : {1, 2})
      for (int style : {1, 2})
        for (bool inverted : {false, true}) {
          group_test_canvas canvas(width, model.wanted_height());
          model.paint(canvas.view, font, {orientation, style, inverted, quor_rgb(1, 2, 3)});
          EXPECT_EQ(canvas.at(0, 0), quor_rgb(1, 2, 3));
        }
}

}  // namespace
