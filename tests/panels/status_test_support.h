// Memory pixel views and a glyph font for drawing tests of the status panels without a display.
#pragma once

#include <cstdint>
#include <vector>

#include "display/glyph_table.h"
#include "display/pixel_draw.h"
#include "display/pixel_view.h"
#include "display/quor_rgb.h"

namespace status_test {

const int glyph_width = 6;
const int glyph_height = 10;

// Every printable byte is a solid 6 x 10 block except the blank, which draws nothing; so a
// text's position, length and padding can be read from the pixels.
inline glyph_table block_font() {
  glyph_table table;
  for (int c = glyph_table::first_glyph; c <= glyph_table::last_glyph; c++) {
    glyph_coverage g;
    g.width = glyph_width;
    g.height = glyph_height;
    g.coverage.assign(glyph_width * glyph_height, c == ' ' ? 0 : 255);
    table.set((unsigned char)c, g);
  }
  return table;
}

// Text in a colour at full coverage: each channel times 255 / 256.
inline quor_rgb inked(quor_rgb color) {
  return quor_rgb(color.red * 255 / 256, color.green * 255 / 256, color.blue * 255 / 256);
}

struct canvas {
  canvas(int width, int height, quor_rgb fill = quor_rgb(1, 2, 3)) : memory((size_t)width * height * 4) {
    view = pixel_view{memory.data(), width, height, width * 4};
    pixel_draw::clear(view, fill);
  }
  quor_rgb at(int x, int y) const {
    const uint8_t* p = view.at(x, y);
    return quor_rgb(p[pixel_view::red_offset], p[pixel_view::green_offset], p[pixel_view::blue_offset]);
  }
  // Pixels of the colour in row y from x0 up to (not including) x1.
  int count_in_row(int y, int x0, int x1, quor_rgb color) const {
    int n = 0;
    for (int x = x0; x < x1; x++) n += at(x, y) == color;
    return n;
  }
  int count(quor_rgb color) const {
    int n = 0;
    for (int y = 0; y < view.height; y++) n += count_in_row(y, 0, view.width, color);
    return n;
  }
  // The first x in row y from x0 with the colour, or -1.
  int find_in_row(int y, int x0, quor_rgb color) const {
    for (int x = x0; x < view.width; x++)
      if (at(x, y) == color) return x;
    return -1;
  }
  std::vector<uint8_t> memory;
  pixel_view view;
};

}  // namespace status_test

// Readable colours in test failures.
#include <ostream>
inline std::ostream& operator<<(std::ostream& out, const quor_rgb& c) {
  return out << "(" << c.red << "," << c.green << "," << c.blue << ")";
}
