// Small fixtures of the automap tests: a payload written from a grid, and pixel buffers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "display/pixel_view.h"
#include "display/quor_rgb.h"
#include "panels/automap/automap_cells.h"

// Every cell at its value: 4 means "no passage" for both diagonals of a corner.
inline automap_grid walled_off_grid() {
  automap_grid g;
  for (int y = 0; y < automap_grid::size; y += 2)
    for (int x = 0; x < automap_grid::size; x += 2) g.at(x, y).value = 4 | (4 << 16);
  return g;
}

// The payload the server would send for the grid (values and fields 0..63 for corners, 0..191
// otherwise), with an optional effect byte.
inline std::string payload_for(char slide, const automap_grid& g, char effect = 0) {
  std::string p(1, slide);
  auto chr = [](int v) { return (char)(64 + v); };
  for (int y = 0; y <= 22; y += 2) {
    for (int x = 1; x <= 21; x += 2) p += chr(g.at(x, y).value);
    p += '\n';
  }
  for (int y = 1; y <= 21; y += 2) {
    for (int x = 0; x <= 22; x += 2) p += chr(g.at(x, y).value);
    p += '\n';
  }
  for (int shift : {0, 16}) {
    for (int y = 0; y <= 22; y += 2) {
      for (int x = 0; x <= 22; x += 2) p += chr((g.at(x, y).value >> shift) & 63);
      p += '\n';
    }
  }
  for (int y = 1; y <= 21; y += 2) {
    for (int x = 1; x <= 21; x += 2) {
      const automap_cell& c = g.at(x, y);
      p += chr(c.terrain);
      p += chr(c.flags);
      p += chr(c.seed);
      p += chr(c.extra);
    }
    p += '\n';
  }
  if (effect) p += effect;
  return p;
}

struct pixel_buffer {
  std::vector<uint8_t> memory;
  pixel_view view;
  pixel_buffer(int width, int height) : memory((size_t)width * height * 4, 0) {
    view = pixel_view{memory.data(), width, height, width * 4};
  }
  quor_rgb at(int x, int y) const {
    const uint8_t* p = view.at(x, y);
    return quor_rgb(p[pixel_view::red_offset], p[pixel_view::green_offset], p[pixel_view::blue_offset]);
  }
  int count(quor_rgb color) const {
    int n = 0;
    for (int y = 0; y < view.height; y++)
      for (int x = 0; x < view.width; x++) n += at(x, y) == color;
    return n;
  }
};

inline quor_rgb pixel_of(const pixel_view& view, int x, int y) {
  const uint8_t* p = view.at(x, y);
  return quor_rgb(p[pixel_view::red_offset], p[pixel_view::green_offset], p[pixel_view::blue_offset]);
}

inline std::string describe(quor_rgb c) {
  return "(" + std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue) + ")";
}
