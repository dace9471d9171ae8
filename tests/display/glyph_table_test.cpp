// Glyphs beyond ASCII: rendered once, cached within bounds, a box where nothing can draw, and
// drawn by the painter at the store's widths.
#include "display/glyph_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/text_chars.h"
#include "display/text_painter.h"

namespace {

// Draws every character as a full block as wide as its advance, 6 high; knows no glyph for
// U+E000 (a private-use character standing for one no installed font has).
class block_renderer : public glyph_renderer {
 public:
  std::vector<std::string> rendered;
  int advance(uint32_t code_point) override {
    if (code_point == 0xe000) return 0;
    return text_chars::is_wide(code_point) ? 8 : 4;
  }
  bool render(const std::string& utf8, glyph_coverage* out) override {
    rendered.push_back(utf8);
    uint32_t c;
    text_chars::decode(reinterpret_cast<const unsigned char*>(utf8.data()), utf8.size(), &c);
    if (advance(c) <= 0) return false;
    out->width = advance(c);
    out->height = 6;
    out->coverage.assign((size_t)out->width * 6, 255);
    return true;
  }
};

glyph_table ascii_font() {
  glyph_table font;
  for (int c = 32; c <= 126; c++) {
    glyph_coverage g;
    g.width = 4;
    g.height = 6;
    g.coverage.assign(24, c == ' ' ? 0 : 255);
    font.set((unsigned char)c, g);
  }
  return font;
}

TEST(glyph_table, RendersACharacterOnceAndKeysItByItsCharacters) {
  glyph_table font = ascii_font();
  block_renderer renderer;
  font.set_renderer(&renderer);
  const glyph_coverage* g = font.text_glyph("\xe4\xb8\xad", 3);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->width, 8);
  font.text_glyph("\xe4\xb8\xad", 3);
  // The Latin-1 byte E9 and the UTF-8 of é are one character: one glyph.
  font.text_glyph("\xe9", 1);
  font.text_glyph("\xc3\xa9", 2);
  // A letter with its mark is rendered together, so the toolkit places the mark.
  font.text_glyph("e\xcc\x81", 3);
  EXPECT_EQ(renderer.rendered, (std::vector<std::string>{"\xe4\xb8\xad", "\xc3\xa9", "e\xcc\x81"}));
  // ASCII comes from the table, never from the renderer.
  EXPECT_EQ(font.text_glyph("a", 1), font.glyph('a'));
  EXPECT_EQ(renderer.rendered.size(), 3u);
}

TEST(glyph_table, ACharacterNoFontHasIsOneVisibleBox) {
  glyph_table font = ascii_font();
  block_renderer renderer;
  font.set_renderer(&renderer);
  const glyph_coverage& box = font.replacement_box();
  EXPECT_EQ(box.width, 4);
  EXPECT_EQ(box.height, 6);
  int inked = 0;
  for (uint8_t v : box.coverage) inked += v > 0;
  EXPECT_GT(inked, 0);
  EXPECT_EQ(font.text_glyph("\xee\x80\x80", 3), &box);  // U+E000: the renderer has nothing
  EXPECT_EQ(font.char_width(0xe000), box.width);
  EXPECT_EQ(font.text_glyph("\x85", 1), &box);  // a C1 control byte
  EXPECT_EQ(font.char_width(0x85), box.width);
  // A lone mark draws nothing and takes no room.
  EXPECT_EQ(font.text_glyph("\xcc\x81", 2), nullptr);
  EXPECT_EQ(font.char_width(0x301), 0);
  // Without a renderer every other character is the box.
  glyph_table bare = ascii_font();
  EXPECT_EQ(bare.text_glyph("\xe4\xb8\xad", 3), &bare.replacement_box());
}

TEST(glyph_table, TheCacheStaysBoundedUnderAStreamOfNewCharacters) {
  glyph_table font = ascii_font();
  block_renderer renderer;
  font.set_renderer(&renderer);
  size_t most = 0;
  for (uint32_t c = 0x4e00; c < 0x4e00 + 3 * glyph_table::cache_glyphs; c++) {
    char utf8[4];
    int n = text_chars::encode(c, utf8);
    ASSERT_NE(font.text_glyph(utf8, n), nullptr);
    if (font.cached_glyphs() > most) most = font.cached_glyphs();
  }
  EXPECT_EQ(most, (size_t)glyph_table::cache_glyphs);
  EXPECT_LE(font.cached_bytes(), (size_t)glyph_table::cache_bytes);
  // The oldest went first: the first character is rendered again, the newest is not.
  size_t before = renderer.rendered.size();
  font.text_glyph("\xe4\xb8\x80", 3);  // U+4E00
  EXPECT_EQ(renderer.rendered.size(), before + 1);
  char newest[4];
  int n = text_chars::encode(0x4e00 + 3 * glyph_table::cache_glyphs - 1, newest);
  font.text_glyph(newest, n);
  EXPECT_EQ(renderer.rendered.size(), before + 1);
}

TEST(glyph_table, ThePainterDrawsEachCharacterAtTheStoresWidths) {
  glyph_table font = ascii_font();
  block_renderer renderer;
  font.set_renderer(&renderer);
  text_store store;
  int widths[256];
  for (int i = 0; i < 256; i++) widths[i] = font.width((unsigned char)i);
  store.set_char_widths(widths, font.line_height(), &font);
  store.set_window_size(40, 7);
  store.set_text_colors(quor_rgb(200, 0, 0), quor_rgb(0, 0, 0));
  // a (1-4), 中 (5-12), \x85 box (13-16), é from the byte E9 (17-20), then a space and b (25-28).
  store.append_text("a\xe4\xb8\xad\x85\xe9 b");
  std::vector<uint8_t> pixels(40 * 7 * 4, 0);
  pixel_view view{pixels.data(), 40, 7, 40 * 4};
  text_selection none;
  paint_text_view(store, none, font, view);
  auto red = [&](int x) { return view.at(x, 2)[pixel_view::red_offset]; };
  std::string row;
  for (int x = 0; x < 30; x++) row += red(x) > 100 ? '#' : '.';
  // The box is an outline: on this row only its left and right columns are lit.
  EXPECT_EQ(row, std::string(".") + "####" + "########" + "#..#" + "####" + "...." + "####" + ".");
}

}  // namespace
