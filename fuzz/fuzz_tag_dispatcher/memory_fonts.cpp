/*
 * Builds glyph tables without a real font: one gives every glyph the same block size, the other
 * cycles widths 3, 4 and 5.
 */
#include "memory_fonts.h"

#include <cstddef>
#include <cstdint>

glyph_table block_font(int width, int height, int shade_step) {
  glyph_table table;
  for (int c = glyph_table::first_glyph; c <= glyph_table::last_glyph; c++) {
    glyph_coverage g;
    g.width = width;
    g.height = height;
    // The cast keeps the low byte, so coverage wraps: with shade step 37, byte 65 gets 2405 mod
    // 256, which is 101.
    g.coverage.assign((size_t)(width * height), (uint8_t)(c * shade_step));
    table.set((unsigned char)c, g);
  }
  return table;
}

glyph_table mixed_font() {
  glyph_table table;
  for (int c = glyph_table::first_glyph; c <= glyph_table::last_glyph; c++) {
    glyph_coverage g;
    g.width = 3 + c % 3;
    g.height = 7;
    g.coverage.assign((size_t)(g.width * g.height), (uint8_t)(c * 7));
    table.set((unsigned char)c, g);
  }
  return table;
}
