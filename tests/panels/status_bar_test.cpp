// The status bar: icons, the sky payload, the ping ring, its layout, drawing and pointer, on a
// memory view with a block font (every glyph 6 x 10, blanks empty).
#include "panels/status_bar/status_bar_painter.h"

#include <gtest/gtest.h>

#include <string>

#include "support/log_capture.h"
#include "status_test_support.h"

namespace {

using status_test::canvas;

// Each character of the icon payload sets the icon at its own position, and only a '1' sets it on;
// a blank or any other byte counts as off and still takes its place, so "2 1 1" turns on icons 2
// and 4. Positions the payload does not reach go off, a null payload acts like an empty one, and
// characters past the fifth are ignored.
TEST(status_bar_model, IconFlags) {
  struct icon_case {
    const char* data;
    bool expected[5];
  };
  const icon_case cases[] = {
      {"10001", {true, false, false, false, true}},  {"", {false, false, false, false, false}},
      {nullptr, {false, false, false, false, false}}, {"1111", {true, true, true, true, false}},
      {"11111111", {true, true, true, true, true}}, {"2 1 1", {false, false, true, false, true}},
      {"1", {true, false, false, false, false}},     {"\xb1" "1111", {false, true, true, true, true}},
  };
  for (const icon_case& c : cases) {
    status_bar_model m;
    // All five icons start on, so any expected false proves that the second call cleared that icon
    // rather than leaving it unset.
    m.set_icon_flags("11111");
    m.set_icon_flags(c.data);
    for (int i = 0; i < 5; i++) EXPECT_EQ(m.icons[i], c.expected[i]) << (c.data ? c.data : "(null)") << " icon " << i;
  }
}

// The first word holds three position flags (outdoors, sky visible, overcast), read the same way
// as the icon flags. Then come a signed terrain number and a signed minute. The time text is
// everything after the separator that follows the minute, up to the end of the line. A terrain
// number too large for an int clamps to INT_MAX. A bad terrain or minute refuses the whole update
// and logs which field failed.
TEST(status_bar_model, SkyStatePayloads) {
  struct sky_case {
    const char* data;
    bool accepted;
    bool flags[3];
    int terrain, minute;
    const char* text;
    const char* log;
  };
  const sky_case cases[] = {
      {"101 3 450 7:30 am", true, {true, false, true}, 3, 450, "7:30 am", nullptr},
      {"1x 3 450", true, {true, false, false}, 3, 450, "", nullptr},
      {"x01 3 450 t", true, {false, false, false}, 3, 450, "t", nullptr},
      {"1111 -2 +5 dusk  falls \nnext line", true, {true, true, true}, -2, 5, "dusk  falls ", nullptr},
      {"  011\t0\t1439\tmidnight", true, {false, true, true}, 0, 1439, "midnight", nullptr},
      {"110 99999999999999999999 1 t", true, {true, true, false}, 2147483647, 1, "t", nullptr},
      {"111 x 450 noon", false, {}, 0, 0, nullptr, "quor_status_bar::update_sky_display() - bad value for terrain field.\n"},
      {"111 -x 450 noon", false, {}, 0, 0, nullptr, "bad value for terrain field"},
      {"111 3 late noon", false, {}, 0, 0, nullptr, "quor_status_bar::update_sky_display() - bad value for current_minute.\n"},
      {"111 3", false, {}, 0, 0, nullptr, "bad value for current_minute"},
      {"", false, {}, 0, 0, nullptr, "bad value for terrain field"},
      {"111", false, {}, 0, 0, nullptr, "bad value for terrain field"},
  };
  for (const sky_case& c : cases) {
    status_bar_model m;
    sky_state before;
    before.minute = 77;
    // A known earlier state (minute 77, text "earlier") lets the refused cases show that nothing
    // was overwritten.
    ASSERT_TRUE(m.update_sky_display("000 1 77 earlier", &before));
    sky_state sky = before;
    log_capture log;
    EXPECT_EQ(m.update_sky_display(c.data, &sky), c.accepted) << c.data;
    if (c.accepted) {
      EXPECT_EQ(sky.outdoors, c.flags[0]) << c.data;
      EXPECT_EQ(sky.sky_visible, c.flags[1]) << c.data;
      EXPECT_EQ(sky.overcast, c.flags[2]) << c.data;
      EXPECT_EQ(sky.terrain, c.terrain) << c.data;
      EXPECT_EQ(sky.minute, c.minute) << c.data;
      EXPECT_STREQ(m.time_text.contents(), c.text) << c.data;
      EXPECT_EQ(log.text(), "") << c.data;
    } else {
      // A refused update changes nothing.
      EXPECT_EQ(sky.minute, 77) << c.data;
      EXPECT_STREQ(m.time_text.contents(), "earlier") << c.data;
      EXPECT_TRUE(log.contains(c.log)) << c.data << ": " << log.text();
    }
    // Once one payload has been accepted, the time colour stays at 192 grey, even after a refused
    // update.
    EXPECT_EQ(m.time_color, quor_rgb(192, 192, 192)) << c.data;
  }
}

// Before any sky arrives, the time is drawn in 191 grey, one step darker. reset() brings back that
// colour and also clears the text, the ping ring and the icons.
TEST(status_bar_model, TimeColourBeforeAndAfterTheFirstSky) {
  status_bar_model m;
  EXPECT_EQ(m.time_color, quor_rgb(191, 191, 191));
  sky_state sky;
  m.update_sky_display("111 1 1 noon", &sky);
  EXPECT_EQ(m.time_color, quor_rgb(192, 192, 192));
  m.set_icon_flags("11");
  m.add_ping_sample(30);
  m.reset();
  EXPECT_EQ(m.time_color, quor_rgb(191, 191, 191));
  EXPECT_STREQ(m.time_text.contents(), "");
  EXPECT_EQ(m.ping_count, 0);
  EXPECT_EQ(m.ping_average, 0);
  EXPECT_EQ(m.ping_next, 0);
  EXPECT_FALSE(m.icons[0]);
}

// The average is the integer mean of up to four samples in a ring, with ping_next pointing at the
// slot to overwrite. For example, 100 and 201 give 301 / 2 = 150. In the last step the ring holds
// 500, 0, 2000000000 and 2000000000. Their sum of 4000000500 does not fit in an int, so the
// expected 1000000125 shows the sum is kept wider before it is divided by 4.
TEST(status_bar_model, PingAverageOfTheLastFour) {
  struct ping_step {
    int sample, average, count, next;
  };
  const ping_step steps[] = {
      {100, 100, 1, 1}, {201, 150, 2, 2}, {300, 200, 3, 3}, {400, 250, 4, 0},
      // The fifth replaces the first.
      {500, 350, 4, 1}, {0, 300, 4, 2}, {2000000000, 500000225, 4, 3}, {2000000000, 1000000125, 4, 0},
  };
  status_bar_model m;
  for (const ping_step& s : steps) {
    m.add_ping_sample(s.sample);
    EXPECT_EQ(m.ping_average, s.average) << s.sample;
    EXPECT_EQ(m.ping_count, s.count) << s.sample;
    EXPECT_EQ(m.ping_next, s.next) << s.sample;
  }
}

TEST(status_bar_layout, WideAndNarrow) {
  glyph_table font = status_test::block_font();
  status_bar_layout wide;
  // From the right edge: the 21-pixel lock starts at 984 - 21 = 963. The ping field is 48 wide
  // with a gap of 10 before it (953 - 48 = 905), and so is the time field (895 - 48 = 847). The
  // sky starts at x 100 and fills the rest: 847 - 10 - 100 = 737. The text row is (21 - 10) / 2 =
  // 5, and the sky sits inside a one-pixel margin.
  wide.compute(984, 21, 21, font);
  EXPECT_EQ(wide.text_y, 5);
  EXPECT_EQ(wide.lock_x, 963);
  EXPECT_EQ(wide.lock_right, 984);
  EXPECT_EQ(wide.ping_right, 953);
  EXPECT_EQ(wide.ping_x, 905);
  EXPECT_EQ(wide.time_right, 895);
  EXPECT_EQ(wide.time_x, 847);
  EXPECT_EQ(wide.sky_x, 100);
  EXPECT_EQ(wide.sky_y, 1);
  EXPECT_EQ(wide.sky_width, 737);
  EXPECT_EQ(wide.sky_height, 19);

  // Too narrow for a sky: it stays 21 wide and the rest moves out to the right.
  status_bar_layout narrow;
  // The sky keeps a minimum width of 21. That puts the time field at 100 + 21 + 10 = 131, and
  // every later field lands past the 150-pixel width.
  narrow.compute(150, 21, 21, font);
  EXPECT_EQ(narrow.sky_width, 21);
  EXPECT_EQ(narrow.time_x, 131);
  EXPECT_EQ(narrow.time_right, 179);
  EXPECT_EQ(narrow.ping_x, 189);
  EXPECT_EQ(narrow.ping_right, 237);
  EXPECT_EQ(narrow.lock_x, 247);
  EXPECT_EQ(narrow.lock_right, 268);

  // Just wide enough: 21 pixels of sky without a shift.
  status_bar_layout edge;
  // 268 = 100 + 21 + 10 + 48 + 10 + 48 + 10 + 21 is the smallest width at which the minimum sky
  // fits without pushing the lock past the edge.
  edge.compute(150 + 118, 21, 21, font);
  EXPECT_EQ(edge.sky_width, 21);
  EXPECT_EQ(edge.lock_right, 268);
}

// Solid images in their own colours, fully opaque.
struct solid_image {
  solid_image(int size, quor_rgb color) : c(size, size, color) {}
  canvas c;
};

struct bar_fixture {
  // The background is 9,9,9 so it can be told apart from the black the painter fills with. Each
  // icon gets its own colour, so the test can tell which icon landed where.
  bar_fixture() : c(984, 21, quor_rgb(9, 9, 9)), lock(21, quor_rgb(10, 200, 10)) {
    for (int i = 0; i < 5; i++) {
      icons.emplace_back(17, quor_rgb(40 * (i + 1), 0, 100));
    }
    for (int i = 0; i < 5; i++) images.icons[i] = &icons[i].c.view;
    images.lock = &lock.c.view;
    layout.compute(984, 21, 21, font);
  }
  // The 15 passed here is the border's side mask, and held says whether scroll lock is on.
  void paint(bool held) { paint_status_bar(c.view, model, layout, font, images, held, 15, flash); }
  glyph_table font = status_test::block_font();
  status_bar_model model;
  status_bar_layout layout;
  animation_counter flash;
  canvas c;
  solid_image lock;
  std::vector<solid_image> icons;
  status_bar_images images;
};

TEST(status_bar_paint, PingPaddedToFiveDigits) {
  struct ping_case {
    int sample;
    int first_green;
  };
  // The ping is written into a five-character field that starts at ping_x, right aligned, and
  // blanks leave no ink. So "42" first inks at 905 + 3 * 6, and "-3" does too, because its minus
  // sign takes a character.
  const ping_case cases[] = {{42, 905 + 3 * 6}, {12345, 905}, {7, 905 + 4 * 6}, {-3, 905 + 3 * 6}};
  for (const ping_case& pc : cases) {
    bar_fixture f;
    f.model.add_ping_sample(pc.sample);
    f.paint(false);
    EXPECT_EQ(f.c.find_in_row(5, 0, status_test::inked(color_green)), pc.first_green) << pc.sample;
  }
  // With no ping sample at all, no ping text is drawn.
  bar_fixture none;
  none.paint(false);
  EXPECT_EQ(none.c.count(status_test::inked(color_green)), 0);
}

TEST(status_bar_paint, TimeTextRightAligned) {
  bar_fixture f;
  sky_state sky;
  f.model.update_sky_display("111 1 720 12:00 pm", &sky);
  f.paint(false);
  const quor_rgb grey = status_test::inked(quor_rgb(192, 192, 192));
  // "12:00 pm" is 8 glyphs and ends just before time_right, so it starts at 895 - 48.
  EXPECT_EQ(f.c.find_in_row(5, 0, grey), 895 - 8 * 6);
  EXPECT_EQ(f.c.at(894, 5), grey);
  EXPECT_EQ(f.c.at(895, 5), color_black);
}

TEST(status_bar_paint, IconsAndScrollLock) {
  bar_fixture f;
  f.model.set_icon_flags("10001");
  f.paint(false);
  // Opaque images come out times 255 / 256.
  EXPECT_EQ(f.c.at(2 + 8, 2 + 8), quor_rgb(39, 0, 99));
  // Icons sit 18 apart from x 2. Icon 0 here shows 40 * 255 / 256 = 39 and 100 * 255 / 256 = 99,
  // while icon 1 is off and leaves the bar's black.
  EXPECT_EQ(f.c.at(20 + 8, 10), color_black);
  EXPECT_EQ(f.c.at(2 + 18 * 4 + 8, 10), quor_rgb(199, 0, 99));
  // The lock image is drawn only while held is true.
  EXPECT_EQ(f.c.at(963 + 10, 10), color_black);
  f.paint(true);
  EXPECT_EQ(f.c.at(963 + 10, 10), quor_rgb(9, 199, 9));
  // The border comes last, over the icons' and the lock's edges.
  EXPECT_EQ(f.c.at(983, 10), color_white);
  EXPECT_EQ(f.c.at(970, 0), color_white);
  EXPECT_EQ(f.c.at(10, 20), color_white);
  // Sides 15 draw the right, top and bottom edges white, and the left edge's inner pixel grey.
  EXPECT_EQ(f.c.at(1, 10), color_grey128);
  // Images that could not be decoded are left out.
  f.images = status_bar_images();
  f.paint(true);
  EXPECT_EQ(f.c.at(10, 10), color_black);
  EXPECT_EQ(f.c.at(973, 10), color_black);
}

// Tooltips depend only on x. An icon answers across its 18-pixel slot, but only while it is on.
// The ping answers from ping_x to ping_right inclusive, and the lock answers only while held.
TEST(status_bar_paint, Tooltips) {
  bar_fixture f;
  f.model.set_icon_flags("01000");
  struct tip_case {
    int x;
    bool held;
    const char* expected;
  };
  const tip_case cases[] = {
      {5, false, nullptr},
      {20, false, "You are asleep."},
      {37, false, "You are asleep."},
      {38, false, nullptr},
      {905, false, "This is the round trip server ping time.\nValues above 500 ms indicate network lag."},
      {953, false, "This is the round trip server ping time.\nValues above 500 ms indicate network lag."},
      {847, false, "This is the in-game time of day."},
      {970, false, nullptr},
      {970, true, "Scrolling is locked (click to unlock)."},
      {500, true, nullptr},
  };
  for (const tip_case& tc : cases) {
    const char* got = status_bar_tooltip(f.model, f.layout, tc.x, tc.held);
    EXPECT_STREQ(got ? got : "(none)", tc.expected ? tc.expected : "(none)") << tc.x << " " << tc.held;
  }
  // The lock hit test covers lock_x to lock_right inclusive, and only while held.
  EXPECT_TRUE(status_bar_lock_hit(f.layout, 963, true));
  EXPECT_TRUE(status_bar_lock_hit(f.layout, 984, true));
  EXPECT_FALSE(status_bar_lock_hit(f.layout, 962, true));
  EXPECT_FALSE(status_bar_lock_hit(f.layout, 970, false));
}

TEST(status_bar_paint, LongTimeTextStaysInTheBar) {
  canvas outer(1100, 40, quor_rgb(7, 7, 7));
  pixel_view inner = outer.view;
  // The inner view shares the outer canvas's rows, so any write past the bar's 984 x 21 would show
  // up in the outer frame.
  inner.pixels = outer.view.at(50, 10);
  inner.width = 984;
  inner.height = 21;
  glyph_table font = status_test::block_font();
  status_bar_model m;
  sky_state sky;
  std::string payload = "111 1 1 " + std::string(7000, 'W');
  ASSERT_TRUE(m.update_sky_display(payload.c_str(), &sky));
  // Time text longer than the buffer keeps its first 5999 bytes.
  EXPECT_EQ(m.time_text.length(), 5999);
  // An INT_MAX ping, an over-long text and an empty image set together push every field to its
  // widest.
  m.add_ping_sample(2147483647);
  status_bar_layout layout;
  layout.compute(984, 21, 21, font);
  animation_counter flash;
  paint_status_bar(inner, m, layout, font, status_bar_images(), true, 15, flash);
  for (int y = 0; y < 40; y++)
    for (int x = 0; x < 1100; x++)
      if (x < 50 || x >= 50 + 984 || y < 10 || y >= 31) {
        ASSERT_EQ(outer.at(x, y), quor_rgb(7, 7, 7)) << x << "," << y;
      }
}

}  // namespace
