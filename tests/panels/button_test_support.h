// Small fixtures for the button tests: a glyph table of fixed-size solid glyphs, and colour
// reads on pixel views.
#pragma once

#include <string>

#include "display/glyph_table.h"
#include "display/pixel_view.h"
#include "display/quor_rgb.h"

// Every printable byte a solid block of width x height (full coverage).
inline glyph_table block_font(int width, int height) {
  glyph_table table;
  for (int c = glyph_table::first_glyph; c <= glyph_table::last_glyph; c++) {
    glyph_coverage g;
    g.width = width;
    g.height = height;
    g.coverage.assign((size_t)(width * height), 255);
    table.set((unsigned char)c, g);
  }
  return table;
}

inline quor_rgb pixel_at(const pixel_view& view, int x, int y) {
  const uint8_t* p = view.at(x, y);
  return quor_rgb(p[pixel_view::red_offset], p[pixel_view::green_offset], p[pixel_view::blue_offset]);
}

// Text drawn at full coverage gives one less than the pure colour in bright channels.
inline quor_rgb full_coverage(quor_rgb over, quor_rgb text) {
  (void)over;
  return quor_rgb(text.red * 255 / 256, text.green * 255 / 256, text.blue * 255 / 256);
}
