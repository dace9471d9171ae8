// A full repaint of a 984 x 728 main text view full of coloured text.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "display/text_painter.h"
#include "util/random.h"

namespace {

// Glyphs of an 8-point font: 5 to 8 pixels wide, 13 high, about a third of the pixels covered.
glyph_table text_font() {
  glyph_table font;
  quor_random random;
  random.random_seed(3);
  for (int c = 32; c <= 126; c++) {
    glyph_coverage g;
    g.width = 5 + c % 4;
    g.height = 13;
    g.coverage.resize(g.width * g.height);
    for (auto& v : g.coverage) v = c == ' ' || random.random_below(3) ? 0 : (uint8_t)(64 + random.random_below(192));
    font.set((unsigned char)c, g);
  }
  return font;
}

void BM_FullRepaint(benchmark::State& state) {
  glyph_table font = text_font();
  text_store store;
  int widths[256];
  for (int i = 0; i < 256; i++) widths[i] = font.width((unsigned char)i);
  store.set_char_widths(widths, font.line_height());
  store.set_window_size(984, 728);
  quor_random random;
  random.random_seed(4);
  for (int n = 0; n < 2000; n++) {
    std::string line;
    for (int w = 0; w < 30; w++) {
      store.set_text_colors(quor_rgb(random.random_below(256), 200, 100), color_black);
      line.clear();
      for (int i = 2 + random.random_below(6); i > 0; i--) line += (char)('a' + random.random_below(26));
      line += ' ';
      store.append_text(line.c_str());
    }
    store.append_text("\n");
  }
  std::vector<uint8_t> pixels(984 * 728 * 4);
  pixel_view view{pixels.data(), 984, 728, 984 * 4};
  text_selection selection;
  selection.active = true;
  selection.start = text_position{store.line_count() - 10, 5};
  selection.end = text_position{store.line_count() - 5, 20};
  for (auto _ : state) {
    paint_text_view(store, selection, font, view);
    benchmark::DoNotOptimize(pixels.data());
  }
  state.counters["lines_shown"] = 728 / font.line_height() + 1;
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMicrosecond);

// Stands for the toolkit: every character beyond ASCII a block of its advance (wide ones 13).
class block_renderer : public glyph_renderer {
 public:
  int advance(uint32_t code_point) override { return code_point >= 0x2e80 ? 13 : 7; }
  bool render(const std::string& utf8, glyph_coverage* out) override {
    out->width = utf8.size() >= 3 && (unsigned char)utf8[0] >= 0xe3 ? 13 : 7;
    out->height = 13;
    out->coverage.assign((size_t)out->width * 13, 128);
    return true;
  }
};

// The same view full of words in Latin with accents, Cyrillic, box drawing and CJK, after
// the glyphs are cached (the steady state of a scrolling window).
void BM_FullRepaintMixedUtf8(benchmark::State& state) {
  glyph_table font = text_font();
  block_renderer renderer;
  font.set_renderer(&renderer);
  text_store store;
  int widths[256];
  for (int i = 0; i < 256; i++) widths[i] = font.width((unsigned char)i);
  store.set_char_widths(widths, font.line_height(), &font);
  store.set_window_size(984, 728);
  static const char* const words[] = {
      "caf\xc3\xa9", "cr\xc3\xa8me", "\xd0\xbf\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82", "\xd0\xbc\xd0\xb8\xd1\x80",
      "\xe2\x94\x8c\xe2\x94\x80\xe2\x94\x80\xe2\x94\x90", "\xe4\xb8\xad\xe6\x96\x87", "\xe5\xad\x97\xe7\xac\xa6", "north"};
  quor_random random;
  random.random_seed(4);
  for (int n = 0; n < 2000; n++) {
    std::string line;
    for (int w = 0; w < 25; w++) {
      store.set_text_colors(quor_rgb(random.random_below(256), 200, 100), color_black);
      line = words[random.random_below(8)];
      line += ' ';
      store.append_text(line.c_str());
    }
    store.append_text("\n");
  }
  std::vector<uint8_t> pixels(984 * 728 * 4);
  pixel_view view{pixels.data(), 984, 728, 984 * 4};
  text_selection selection;
  for (auto _ : state) {
    paint_text_view(store, selection, font, view);
    benchmark::DoNotOptimize(pixels.data());
  }
  state.counters["glyphs_cached"] = (double)font.cached_glyphs();
}
BENCHMARK(BM_FullRepaintMixedUtf8)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
