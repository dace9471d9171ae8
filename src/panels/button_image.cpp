/*
 * Gives each button look its own pixel block, reallocated and cleared to black each time the size
 * is set.
 */
#include "panels/button_image.h"

#include <algorithm>

#include "display/pixel_draw.h"

void button_image::resize(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  memory.assign((size_t)width * (size_t)height * pixel_view::bytes_per_pixel, 0);
  view_.pixels = memory.data();
  view_.width = width;
  view_.height = height;
  view_.stride = width * pixel_view::bytes_per_pixel;
  pixel_draw::clear(view_, color_black);
}
