/*
 * Checks what paint_automap_panel draws into a pixel buffer for several connection, combat and
 * area states: which colour the title text takes, how many glyph pixels land in the strip under
 * the top edge, where the text starts, and that the frame lines are drawn while the four corners
 * stay black. Each case paints a fresh buffer with a block font, so pixel counts map directly to
 * glyph counts. A second case checks that an overlong area name is clipped inside the frame.
 */
#include <gtest/gtest.h>

#include "display/glyph_table.h"
#include "panels/automap_fixtures.h"
#include "panels/automap/automap_title.h"

namespace {

// Every printable glyph a solid 3 by 5 block.
glyph_table block_font() {
  // The space glyph gets zero coverage, so blanks add no pixels and only non-blank glyphs are
  // counted.
  glyph_table font;
  for (int c = 32; c <= 126; c++) {
    glyph_coverage g;
    g.width = 3;
    g.height = 5;
    g.coverage.assign(15, c == ' ' ? 0 : 255);
    font.set((unsigned char)c, g);
  }
  return font;
}

// Counts pixels of exactly this colour in rows 1 to 20 and columns 1 to width-2, which is inside
// the frame lines. The leftmost match goes to first_x, which stays -1 when nothing matches.
int count_in_strip(const pixel_buffer& b, quor_rgb color, int* first_x) {
  int n = 0;
  *first_x = -1;
  for (int y = 1; y <= 20; y++)
    for (int x = 1; x < b.view.width - 1; x++)
      if (b.at(x, y) == color) {
        n++;
        if (*first_x < 0 || x < *first_x) *first_x = x;
      }
  return n;
}

TEST(automap_title, TitleAndFrame) {
  glyph_table font = block_font();
  // An odd width of 131 puts the centre column at 65, which gives the centred start of 55 used
  // below.
  const int w = 131, h = 152;
  const quor_rgb frame(10, 20, 30);
  // Full coverage blends to one less than the colour in bright channels.
  const quor_rgb white_text(254, 254, 254), combat_text(254, 127, 127);
  struct row {
    const char* name;
    bool connected, combat;
    const char* area;
    quor_rgb text;
    int glyphs;  // non-blank glyphs drawn
    int first_x;
  };
  // "Combat!" is 21 pixels wide: centred at 65 - 10 = 55.
  const row rows[] = {
      {"not connected", false, true, "Forest", white_text, 3, 55 + 6},
      {"combat", true, true, "Forest", combat_text, 7, 55},
      {"area", true, false, "Forest", white_text, 6, 4},
      {"no area", true, false, "", white_text, 0, -1},
  };
  for (const row& r : rows) {
    pixel_buffer b(w, h);
    automap_title_look look;
    look.connected = r.connected;
    look.combat = r.combat;
    look.area_name = r.area;
    look.frame_color = frame;
    paint_automap_panel(b.view, &font, look);
    int first_x = 0;
    // Each non-blank block glyph covers 3 by 5 = 15 pixels, all in the exact text colour. For
    // example, "Combat!" needs 7 * 15 = 105 pixels.
    EXPECT_EQ(count_in_strip(b, r.text, &first_x), r.glyphs * 15) << r.name;
    EXPECT_EQ(first_x, r.first_x) << r.name;
    // The text sits in the middle of the 20-pixel strip: rows 8 to 12 for a 5-pixel font.
    if (r.glyphs) {
      EXPECT_EQ(b.at(r.first_x, 8), r.text) << r.name;
    }
    // These pixels lie on the top, left, right and bottom frame lines and on row 21, the line
    // under the title strip.
    EXPECT_EQ(b.at(50, 0), frame);
    EXPECT_EQ(b.at(0, 50), frame);
    EXPECT_EQ(b.at(w - 1, 50), frame);
    EXPECT_EQ(b.at(50, h - 1), frame);
    EXPECT_EQ(b.at(50, 21), frame);
    for (int x : {0, w - 1})
      for (int y : {0, h - 1}) EXPECT_EQ(b.at(x, y), color_black) << r.name;
  }
}

// 5000 glyphs of width 3 are far wider than a 40-pixel buffer, so the text must be cut off at the
// inner edge.
TEST(automap_title, LongAreaNameStaysInside) {
  glyph_table font = block_font();
  pixel_buffer b(40, 50);
  automap_title_look look;
  look.connected = true;
  std::string name(5000, 'W');
  look.area_name = name.c_str();
  look.frame_color = color_white;
  paint_automap_panel(b.view, &font, look);
  // Column 39 is the right frame line, still white; column 38 is the last inner column and already
  // holds text.
  EXPECT_EQ(b.at(39, 10), color_white);
  EXPECT_EQ(b.at(38, 10), quor_rgb(254, 254, 254));
}

}  // namespace
