// One pre-rendered look of a button: a plain block of pixels in the display's layout, made once
// per label, size or theme change and copied whole into the button's back buffer on paint.
#pragma once

#include <cstdint>
#include <vector>

#include "display/pixel_view.h"

class button_image {
 public:
  // Sides below 1 count as 1; the pixels start black with alpha 255.
  void resize(int width, int height);
  int width() const { return view_.width; }
  int height() const { return view_.height; }
  const pixel_view& view() const { return view_; }

 private:
  std::vector<uint8_t> memory;
  pixel_view view_;
};
