// Plain views on pixel memory: what the drawing operations work on, with or without the toolkit.
#pragma once

#include <cstdint>

// 32-bit pixels as the display takes them: one native-endian word 0xAARRGGBB per pixel (cairo's
// and the X server's layout), so blue, green, red, alpha in memory on a little-endian machine.
struct pixel_view {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  enum { alpha_offset = 0, red_offset = 1, green_offset = 2, blue_offset = 3, bytes_per_pixel = 4 };
#else
  enum { blue_offset = 0, green_offset = 1, red_offset = 2, alpha_offset = 3, bytes_per_pixel = 4 };
#endif

  uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;  // bytes from one row to the next

  uint8_t* at(int x, int y) const { return pixels + (long)y * stride + (long)x * bytes_per_pixel; }
};

// One byte of coverage (0-255) per pixel, `step` bytes apart: a glyph's own array (step 1)
// or the green channel of a white-on-black glyph bitmap (step 4).
struct coverage_view {
  const uint8_t* data = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
  int step = 1;

  uint8_t at(int x, int y) const { return data[(long)y * stride + (long)x * step]; }
};
