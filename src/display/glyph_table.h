// Glyphs of one font as coverage arrays: ASCII 32-126 pre-rendered and indexed by byte value,
// every other character rendered by a glyph_renderer the first time it is drawn and kept in a
// bounded cache (least recently used out first).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "display/pixel_view.h"
#include "display/char_width_source.h"

struct glyph_coverage {
  int width = 0;
  int height = 0;
  // Where the first column lies from the pen position: ink that reaches left of the character's
  // cell (ASCII glyphs are cut to their cell and start at 0).
  int left = 0;
  std::vector<uint8_t> coverage;  // width * height values, row by row

  coverage_view view() const { return coverage_view{coverage.data(), width, height, width, 1}; }
};

// Draws characters outside ASCII with the toolkit (which falls back to other installed fonts).
class glyph_renderer {
 public:
  virtual ~glyph_renderer() = default;
  // The advance of one code point in pixels; 0 or less when no font has it.
  virtual int advance(uint32_t code_point) = 0;
  // Renders one character with its joining marks (UTF-8); false when nothing could be drawn.
  virtual bool render(const std::string& utf8, glyph_coverage* out) = 0;
};

class glyph_table : public char_width_source {
 public:
  enum { first_glyph = 32, last_glyph = 126, table_size = 128 };
  // The cache's bounds: a stream of ever new characters reuses the memory of old ones.
  enum { cache_glyphs = 4096, cache_bytes = 8 << 20 };

  glyph_table();
  ~glyph_table() override;
  glyph_table(glyph_table&&) noexcept;
  glyph_table& operator=(glyph_table&&) noexcept;

  // The glyph of byte & 0x7f (so 0xE1 draws 'a'); null for bytes without one.
  const glyph_coverage* glyph(unsigned char byte) const {
    const glyph_coverage& entry = entries[byte & 0x7f];
    return entry.width > 0 && entry.height > 0 ? &entry : nullptr;
  }
  // Width used by text layout: 0 for bytes without a glyph.
  int width(unsigned char byte) const {
    const glyph_coverage* found = glyph(byte);
    return found ? found->width : 0;
  }
  // Line height of text windows: the height of 'f'.
  int line_height() const { return entries[(unsigned char)'f'].height; }
  // Only bytes 32-126 take a glyph; others stay empty.
  bool set(unsigned char byte, glyph_coverage glyph_data) {
    if (byte < first_glyph || byte > last_glyph) return false;
    entries[byte] = std::move(glyph_data);
    return true;
  }

  // Characters beyond ASCII come from here (null: each draws the replacement box).
  void set_renderer(glyph_renderer* r) { renderer = r; }
  // The width of any code point as text windows lay it out: ASCII by the table, a character no
  // font has (and the C1 controls) as the replacement box, a joining mark 0.
  int char_width(uint32_t code_point) override;
  // The glyph of one character with its joining marks, given as stored text (invalid bytes
  // stand for their Latin-1 characters); the replacement box when nothing can draw it. Valid
  // until the next call.
  const glyph_coverage* text_glyph(const char* text, int length) const;
  // One character of drawn text with its joining marks, at the start of text[0, length): its
  // advance in pixels, its length in bytes in *end. ASCII not followed by a mark advances by its
  // glyph (0 without one), exactly as a table lookup; text_glyph(text, *end) draws it.
  int text_char_width(const char* text, size_t length, size_t* end) const;
  // char_width without changing anything callers see: the toolkit is asked once per code point.
  int drawn_width(uint32_t code_point) const;
  // The box drawn for a character that no installed font has.
  const glyph_coverage& replacement_box() const;

  // Figures for tests and benchmarks.
  size_t cached_glyphs() const;
  size_t cached_bytes() const;

 private:
  struct glyph_cache;

  glyph_coverage entries[table_size];
  glyph_renderer* renderer = nullptr;
  // Owned; kept out of this header, which half the panels include.
  glyph_cache* cache;
  mutable glyph_coverage box;
};
