// Layout, labels, bars, ticks, border and tooltips of the status display, on a memory view with a
// block font (every glyph 6 x 10, blanks empty).
#include "panels/status_display/status_display_painter.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "panels/status_border.h"
#include "status_test_support.h"

namespace {

using status_test::canvas;

// Builds the three display switches: hp controls the point bars, exp the experience bar and enemy
// the enemy bar.
status_settings settings(bool hp, bool exp, bool enemy) {
  status_settings s;
  s.hpbar_enable = hp;
  s.exp_display = exp;
  s.enemy_hpbar_enable = enemy;
  return s;
}

struct display_fixture {
  // The canvas starts at 9,9,9, so pixels the painter never touched can be told apart from its
  // black.
  display_fixture(int width, int height, status_settings s) : c(width, height, quor_rgb(9, 9, 9)) {
    model.copy_show_flags(s);
  }
  void paint(int border = 15) {
    // Layout is recomputed on every paint, so a change to the model's show flags between paints
    // takes effect.
    layout.compute(c.view.width, c.view.height, model, font);
    paint_status_display(c.view, model, layout, font, border, flash);
  }
  glyph_table font = status_test::block_font();
  status_display_model model;
  status_display_layout layout;
  animation_counter flash;
  canvas c;
};

// Each column is bar_width plus a label gap, and the gap shrinks with the mode: 96 in mode 0, 84
// in mode 1, 60 in mode 2 and 10 in mode 3. For example, 146 + 96 = 242 gives columns 10, 252 and
// 506. With the enemy bar on there are two rows, and the experience bar moves up to the top row's
// third column.
TEST(status_display_layout, LabelModesNarrowWithTheWidth) {
  struct layout_case {
    int width;
    status_settings show;
    int mode, bar_width, columns[3], experience_x;
  };
  const status_settings four = settings(true, true, false);
  const status_settings three = settings(true, true, true);
  const layout_case cases[] = {
      // Four columns: full labels, then compact, then minimal, then none.
      {984, four, 0, 146, {10, 252, 506}, 760},
      {600, four, 1, 68, {10, 162, 314}, 466},
      {450, four, 2, 49, {10, 119, 228}, 337},
      {300, four, 3, 62, {10, 82, 154}, 226},
      // The narrowest bars are 15 wide.
      {80, four, 3, 15, {10, 35, 60}, 85},
      // Three columns: the experience bar shares the third.
      {984, three, 0, 217, {10, 323, 648}, 648},
      {400, three, 2, 66, {10, 136, 262}, 262},
  };
  for (const layout_case& lc : cases) {
    display_fixture f(lc.width, 21, lc.show);
    f.layout.compute(lc.width, 21, f.model, f.font);
    EXPECT_EQ(f.layout.label_mode, lc.mode) << lc.width;
    EXPECT_EQ(f.layout.bar_width, lc.bar_width) << lc.width;
    for (int i = 0; i < 3; i++) EXPECT_EQ(f.layout.column_x[i], lc.columns[i]) << lc.width << " column " << i;
    EXPECT_EQ(f.layout.experience_x, lc.experience_x) << lc.width;
  }
}

// Computing again on the same layout with only experience shown keeps mode 3 from the previous
// narrow compute, even at 984 wide. The experience bar then starts at the left margin.
TEST(status_display_layout, ExperienceAloneKeepsTheLabelMode) {
  display_fixture f(300, 21, settings(true, true, false));
  f.layout.compute(300, 21, f.model, f.font);
  ASSERT_EQ(f.layout.label_mode, 3);
  f.model.copy_show_flags(settings(false, true, false));
  f.layout.compute(984, 21, f.model, f.font);
  EXPECT_EQ(f.layout.label_mode, 3);
  EXPECT_EQ(f.layout.experience_x, 10);
  EXPECT_EQ(f.layout.bar_width, 656);
}

// A second row appears only when enemy or experience shares space with the point bars and the
// height allows it. It starts 21 below the first, at 26, and one extra pixel of height does not
// move it.
TEST(status_display_layout, Rows) {
  struct row_case {
    int height;
    status_settings show;
    int bar_height, top_y, bar_y, top_text_y, bar_text_y;
  };
  const row_case cases[] = {
      {42, settings(true, true, true), 10, 5, 26, 5, 26},
      {21, settings(true, true, false), 10, 5, 5, 5, 5},
      {21, settings(false, true, true), 10, 5, 5, 5, 5},
      {43, settings(true, false, true), 10, 5, 26, 5, 26},
  };
  for (const row_case& rc : cases) {
    display_fixture f(984, rc.height, rc.show);
    f.layout.compute(984, rc.height, f.model, f.font);
    EXPECT_EQ(f.layout.bar_height, rc.bar_height) << rc.height;
    EXPECT_EQ(f.layout.top_row_y, rc.top_y) << rc.height;
    EXPECT_EQ(f.layout.bar_row_y, rc.bar_y) << rc.height;
    EXPECT_EQ(f.layout.top_text_y, rc.top_text_y) << rc.height;
    EXPECT_EQ(f.layout.bar_text_y, rc.bar_text_y) << rc.height;
  }
}

// Experience shows the largest slot as a share of 1000, truncated (999 gives 99%), and "FULL" from
// 1000 up. Negative values show 0%. Modes 1 and 2 shorten "exp" to "xp". Point labels give name
// and current/maximum in mode 0, a short name in mode 1, and only the current value in mode 2.
TEST(status_display_labels, Texts) {
  struct label_case {
    const char* xpp;
    int mode;
    const char* expected;
  };
  const label_case cases[] = {
      {"300 900", 0, " exp: 90%"}, {"1000", 0, " exp: FULL"},   {"1000", 1, " xp: FULL"},
      {"-5", 0, " exp: 0%"},       {"-1 -2 -3 -4 -5 -6 -7 -8", 2, " xp: 0%"},
      {"999", 0, " exp: 99%"},     {"2147483647", 0, " exp: FULL"}, {"", 0, " exp: 0%"},
  };
  for (const label_case& lc : cases) {
    status_display_model m;
    m.parse_xpp(lc.xpp, settings(true, true, true));
    char text[64];
    experience_label(m, lc.mode, text, sizeof text);
    EXPECT_STREQ(text, lc.expected) << lc.xpp << " mode " << lc.mode;
  }
  status_display_model m;
  m.parse_hp("60 120 20 80 75 100");
  const char* const expected[3][3] = {{" hp:  60/120", " hp:  60/120", " hp:  60"},
                                      {" mana:  20/80", " mn:  20/80", " mn:  20"},
                                      {" move:  75/100", " mv:  75/100", " mv:  75"}};
  for (int bar = 0; bar < 3; bar++)
    for (int mode = 0; mode < 3; mode++) {
      char text[64];
      point_label(m, mode, bar, text, sizeof text);
      EXPECT_STREQ(text, expected[bar][mode]) << bar << " " << mode;
    }
}

const quor_rgb hp_bright(255, 32, 32), hp_dark(128, 0, 0);
const quor_rgb enemy_bright(255, 128, 64);

// hp fills 217 * 60 / 120 = 108 columns, from x 10 through 117. The bright top line stops one
// column short, at 116, while the dark shade below reaches 117, so the bright count is one less
// than the fill. Mana (54) and move (162) follow the same rule.
TEST(status_display_paint, BarsAtTheirLengthsWithLabels) {
  display_fixture f(984, 42, settings(true, true, true));
  f.model.parse_hp("60 120 20 80 75 100");
  f.model.parse_enemyhp("40 a grey wolf", settings(true, true, true));
  f.paint();
  // hp: 217 * 60 / 120 = 108 pixels from x = 10 in the bar row (y 26, 10 high).
  EXPECT_EQ(f.c.count_in_row(26, 10, 227, hp_bright), 107);
  EXPECT_EQ(f.c.at(116, 26), hp_bright);
  EXPECT_EQ(f.c.at(117, 26), color_black);
  EXPECT_EQ(f.c.at(117, 30), hp_dark);
  EXPECT_EQ(f.c.at(118, 30), color_black);
  // Mana 20/80 and move 75/100 in their columns.
  EXPECT_EQ(f.c.count_in_row(26, 323, 540, quor_rgb(64, 96, 255)), 217 * 20 / 80 - 1);
  EXPECT_EQ(f.c.count_in_row(26, 648, 865, quor_rgb(255, 255, 64)), 217 * 75 / 100 - 1);
  // The enemy in the top row: 40 % of 217.
  EXPECT_EQ(f.c.count_in_row(5, 10, 227, enemy_bright), 217 * 40 / 100 - 1);
  // Labels start one pixel after the bar's frame, after a blank: " hp:" then the numbers.
  const quor_rgb text = status_test::inked(color_white);
  EXPECT_EQ(f.c.find_in_row(26, 228, text), 234);
  // The enemy's name in the top row: " a grey wolf".
  EXPECT_EQ(f.c.find_in_row(5, 228, text), 234);
  // The hp tick at 100 of 120 is a white mark across the centre line, not reached.
  EXPECT_EQ(f.c.at(190, 30), color_white);
  EXPECT_EQ(f.c.at(190, 32), color_white);
  EXPECT_EQ(f.c.at(189, 30), color_black);
}

// A maximum of zero or below is treated as 1, and the fill is clamped to the range 0 to 217. So
// 5/0 fills the whole bar, a negative current fills none, and 500/100 stops at the frame at x 227.
TEST(status_display_paint, MaximaOfZeroOrBelowCountAsOne) {
  struct max_case {
    const char* hp;
    int filled;
  };
  const max_case cases[] = {
      {"5 0 0 0 0 0", 217},  {"0 -10 0 0 0 0", 0}, {"-50 100 0 0 0 0", 0},
      {"500 100 0 0 0 0", 217}, {"2147483647 -2147483648 0 0 0 0", 217},
  };
  for (const max_case& mc : cases) {
    display_fixture f(984, 42, settings(true, true, true));
    f.model.parse_hp(mc.hp);
    f.paint();
    EXPECT_EQ(f.c.count_in_row(30, 10, 227, hp_dark), mc.filled) << mc.hp;
    // Never past the frame.
    EXPECT_EQ(f.c.at(227, 30), color_white) << mc.hp;
    EXPECT_NE(f.c.at(228, 30), hp_dark) << mc.hp;
  }
}

// With no enemy, the empty bar still draws its frame and the white centre line, from x 9 through
// 227: 219 pixels.
TEST(status_display_paint, NoEnemyDrawsAnEmptyEnemyBar) {
  display_fixture f(984, 42, settings(true, true, true));
  f.model.parse_enemyhp("", settings(true, true, true));
  f.paint();
  EXPECT_EQ(f.c.count_in_row(5, 10, 227, enemy_bright), 0);
  EXPECT_EQ(f.c.count_in_row(10, 9, 228, color_white), 219);
}

// Slots are drawn largest first, each as 217 * value / 1000 wide, with darker shades nested
// inside. The shade grows by 32 per slot from 48 and is capped at 192, and the top and bottom edge
// rows are 96 brighter, capped at 255. The largest bar is 173 wide, so column 648 + 173 shows the
// frame's centre line.
TEST(status_display_paint, EightNestedExperienceBars) {
  display_fixture f(984, 42, settings(true, true, true));
  f.model.parse_xpp("100 200 300 400 500 600 700 800", settings(true, true, true));
  f.paint();
  const int x = 648, y = 5;
  const int steps[8] = {48, 80, 112, 144, 176, 192, 192, 192};
  for (int i = 0; i < 8; i++) {
    int length = 217 * (800 - 100 * i) / 1000;
    int c = steps[i];
    int e = c + 96 > 255 ? 255 : c + 96;
    EXPECT_EQ(f.c.at(x + length - 1, y + 3), quor_rgb(c, 0, c)) << i;
    EXPECT_EQ(f.c.at(x + length - 1, y), quor_rgb(e, 0, e)) << i;
    EXPECT_EQ(f.c.at(x + length - 1, y + 9), quor_rgb(e, 0, e)) << i;
  }
  // Past the largest: the frame's centre line.
  EXPECT_EQ(f.c.at(x + 173, y + 5), color_white);
}

// Sorting puts the unset zero slots ahead of the negatives, and drawing stops at the first zero,
// so no magenta shade appears at all.
TEST(status_display_paint, ExperienceStopsAtTheFirstZero) {
  display_fixture f(984, 21, settings(false, true, false));
  f.model.parse_xpp("-20 -30", settings(false, true, false));
  f.paint();
  // Sorted 0 first: nothing but the frame.
  for (int c = 48; c <= 255; c++) EXPECT_EQ(f.c.count(quor_rgb(c, 0, c)), 0) << c;
}

// The marks one by one, as the reference for the column-wise drawing of dense marks.
void reference_ticks(canvas& c, int x, int y, int w, int h, int current, int maximum, quor_rgb bright, quor_rgb dark) {
  // There is one mark per 100 units below the maximum, at x + w * t / maximum. The count t and the
  // product use long long, because t can pass INT_MAX when maximum is near it. An unreached mark
  // is a white stroke from mid - 1 to mid + 1. A reached mark puts a bright pixel just above the
  // bar and a dark pixel one row below it.
  int mid = y + h / 2;
  for (long long t = 100; t < maximum; t += 100) {
    int tx = x + (int)((long long)w * t / maximum);
    if (current < t) {
      pixel_draw::line(c.view, tx, mid - 1, tx, mid + 1, color_white);
    } else {
      pixel_draw::set_pixel(c.view, tx, y - 1, bright);
      pixel_draw::set_pixel(c.view, tx, y + h + 1, dark);
    }
  }
}

// The mark-by-mark drawing and draw_point_ticks must give byte-identical canvases, even when
// hundreds of marks share one column: with width 3 and a maximum of 100000, about 999 marks fall
// on three columns.
TEST(status_display_paint, DenseTicksMatchTheMarksOneByOne) {
  struct tick_case {
    int width, current, maximum;
  };
  const tick_case cases[] = {
      {50, 333333, 1000000}, {50, 0, 1000000},  {50, 999999, 1000000}, {37, 12345, 77777},
      {10, 5000, 5101},      {200, 550, 1000},  {3, 100, 100000},      {50, -4, 250000},
  };
  for (const tick_case& tc : cases) {
    canvas got(300, 20, color_black), want(300, 20, color_black);
    draw_point_ticks(got.view, 10, 5, tc.width, 10, tc.current, tc.maximum, hp_bright, hp_dark);
    reference_ticks(want, 10, 5, tc.width, 10, tc.current, tc.maximum, hp_bright, hp_dark);
    EXPECT_EQ(got.memory, want.memory) << tc.width << " " << tc.current << "/" << tc.maximum;
  }
}

// At width 100 and a maximum of 400, the marks for 100, 200 and 300 fall at 35, 60 and 85. With
// 250 reached, 35 and 60 get a bright pixel at y 4 and a dark one at y 16, while 85 gets the white
// stroke at y 9 to 11.
TEST(status_display_paint, ReachedTicksMarkAboveAndBelow) {
  canvas c(300, 30, color_black);
  draw_point_ticks(c.view, 10, 5, 100, 10, 250, 400, hp_bright, hp_dark);
  // 100 and 200 reached, 300 not.
  EXPECT_EQ(c.at(35, 4), hp_bright);
  EXPECT_EQ(c.at(35, 16), hp_dark);
  EXPECT_EQ(c.at(60, 4), hp_bright);
  EXPECT_EQ(c.at(85, 4), color_black);
  EXPECT_EQ(c.at(85, 9), color_white);
  EXPECT_EQ(c.at(85, 11), color_white);
  // A huge maximum costs no more than one pass over the bar.
  canvas huge(300, 30, color_black);
  // An INT_MAX maximum puts a mark in every column from 10 to 109, which gives exactly 100 white
  // centre pixels.
  draw_point_ticks(huge.view, 10, 5, 100, 10, 5, INT_MAX, hp_bright, hp_dark);
  EXPECT_EQ(huge.count_in_row(10, 10, 110, color_white), 100);
}

// The sides value is a bit mask, and bit 8 draws the left and right edges. Without a flash, the
// left edge's inner pixel is grey. In these cases a flash with 15 or 13 steps left paints the
// border white and one with 14 paints it black. The last case shows that a mask of 0 draws no
// border even during a flash, leaving only the black fill.
TEST(status_display_paint, BorderAndFlash) {
  struct border_case {
    int steps_left;
    int sides;
    quor_rgb left_outer, left_inner, top, bottom;
  };
  const quor_rgb unchanged(9, 9, 9);
  const border_case cases[] = {
      {0, 15, color_white, color_grey128, color_white, color_white},
      {15, 15, color_white, color_white, color_white, color_white},
      {14, 15, color_black, color_black, color_black, color_black},
      // The flash adds the top side.
      {13, 4, color_black, color_black, color_white, color_white},
  };
  for (const border_case& bc : cases) {
    display_fixture f(200, 21, settings(false, false, false));
    f.flash.reset(bc.steps_left, 200);
    f.paint(bc.sides);
    if (bc.sides & 8) {
      EXPECT_EQ(f.c.at(0, 10), bc.left_outer) << bc.steps_left;
      EXPECT_EQ(f.c.at(1, 10), bc.left_inner) << bc.steps_left;
      EXPECT_EQ(f.c.at(199, 10), bc.left_outer) << bc.steps_left;
      EXPECT_EQ(f.c.at(198, 10), bc.left_outer) << bc.steps_left;
    } else {
      EXPECT_EQ(f.c.at(0, 10), color_black) << bc.steps_left;
    }
    EXPECT_EQ(f.c.at(100, 0), bc.top) << bc.steps_left;
    EXPECT_EQ(f.c.at(100, 20), bc.bottom) << bc.steps_left;
  }
  display_fixture none(200, 21, settings(false, false, false));
  none.flash.reset(15, 200);
  none.paint(0);
  EXPECT_EQ(none.c.count(color_black), 200 * 21);
}

// Tooltips cover a bar's columns together with its frame, from x 10 through 227, over the row's
// full height. The gaps between columns and the unused second column of the top row give none.
TEST(status_display_paint, Tooltips) {
  display_fixture f(984, 42, settings(true, true, true));
  f.layout.compute(984, 42, f.model, f.font);
  struct tip_case {
    int x, y;
    const char* expected;
  };
  const tip_case cases[] = {
      {10, 26, "Your current health."},   {227, 36, "Your current health."},
      {323, 30, "Your current mana."},    {700, 30, "Your current movement."},
      {10, 5, "Your current enemy's health."}, {700, 10, "Your accumulated experience towards your next level."},
      {9, 30, nullptr},                   {300, 30, nullptr},  {400, 10, nullptr},
  };
  for (const tip_case& tc : cases) {
    const char* got = status_display_tooltip(f.model, f.layout, tc.x, tc.y);
    EXPECT_STREQ(got ? got : "(none)", tc.expected ? tc.expected : "(none)") << tc.x << "," << tc.y;
  }
  // Bars switched off have no tooltip.
  f.model.copy_show_flags(settings(false, false, false));
  EXPECT_EQ(status_display_tooltip(f.model, f.layout, 10, 26), nullptr);
}

// The display is painted at widths from 1 to 400 inside a larger canvas. It uses values of 10000
// digits, a 6000-byte name of control bytes and a maximum of -1, to show that clipping and
// clamping keep every write inside the view.
TEST(status_display_paint, HostilePayloadsDrawInsideThePanel) {
  // A view inside a larger buffer: nothing may be written outside it.
  const int outer_width = 500, outer_height = 60;
  canvas outer(outer_width, outer_height, quor_rgb(7, 7, 7));
  pixel_view inner = outer.view;
  inner.pixels = outer.view.at(20, 10);
  inner.width = 400;
  inner.height = 40;
  glyph_table font = status_test::block_font();
  status_display_model m;
  m.copy_show_flags(settings(true, true, true));
  std::string digits(10000, '7');
  std::string name(6000, '\x01');
  name[17] = 'Z';
  m.parse_hp((digits + " -" + digits + " " + digits + " 0 -1 " + digits).c_str());
  m.parse_enemyhp(("-" + digits + " " + name).c_str(), settings(true, true, true));
  m.parse_xpp((digits + " -" + digits + " 5000 1").c_str(), settings(true, true, true));
  status_display_layout layout;
  animation_counter flash;
  for (int width : {1, 3, 15, 60, 400}) {
    inner.width = width;
    layout.compute(width, 40, m, font);
    paint_status_display(inner, m, layout, font, 15, flash);
  }
  for (int y = 0; y < outer_height; y++)
    for (int x = 0; x < outer_width; x++) {
      bool in = x >= 20 && x < 420 && y >= 10 && y < 50;
      if (!in) {
        ASSERT_EQ(outer.at(x, y), quor_rgb(7, 7, 7)) << x << "," << y;
      }
    }
}

}  // namespace
