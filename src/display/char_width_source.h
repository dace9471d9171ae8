// Where a text store learns the pixel widths of the characters outside ASCII (the font's glyphs).
#pragma once

#include <cstdint>

// Asked once per code point; the store keeps the answer until its widths are set again. Marks
// of width 0 are never asked. Called during an append or a rewrap.
class char_width_source {
 public:
  virtual ~char_width_source() = default;
  virtual int char_width(uint32_t code_point) = 0;
};
