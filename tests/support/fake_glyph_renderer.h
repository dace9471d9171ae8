// A glyph renderer without a toolkit: characters from U+3000 on advance 8 pixels (wide), others
// 4, U+2603 is in no font; each glyph is a block whose coverage tells which text it was drawn
// from, so a wrong or merged glyph shows in the pixels.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "display/glyph_table.h"

class fake_glyph_renderer : public glyph_renderer {
 public:
  enum { missing = 0x2603, narrow = 4, wide = 8, height = 6 };

  int advance(uint32_t code_point) override {
    asked[code_point]++;
    if (code_point == missing) return 0;
    return code_point >= 0x3000 ? wide : narrow;
  }
  bool render(const std::string& utf8, glyph_coverage* out) override {
    rendered[utf8]++;
    if (utf8 == "\xe2\x98\x83") return false;  // missing
    out->width = (unsigned char)utf8[0] >= 0xe3 ? wide : narrow;
    out->height = height;
    out->coverage.assign((size_t)out->width * out->height, coverage_of(utf8));
    return true;
  }
  // Distinct for each of the texts the tests draw.
  static uint8_t coverage_of(const std::string& utf8) {
    unsigned sum = 0;
    for (unsigned char c : utf8) sum = sum * 31 + c;
    return (uint8_t)(64 + sum % 190);
  }

  std::map<uint32_t, int> asked;
  std::map<std::string, int> rendered;
};
