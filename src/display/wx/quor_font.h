// A toolkit font with its printable ASCII glyphs (bytes 32-126) rendered once per size, so that
// text is drawn by blending glyphs into a bitmap instead of through the toolkit's text calls.
// Other characters are rendered when first drawn, with the toolkit's font fallback.
#pragma once

#include <wx/font.h>

#include "display/glyph_table.h"

class quor_font : public wxFont, private glyph_renderer {
 public:
  quor_font(int point_size, wxFontFamily family, wxFontStyle style, wxFontWeight weight, bool underline = false,
            const wxString& face_name = wxEmptyString, wxFontEncoding encoding = wxFONTENCODING_DEFAULT);
  quor_font(const quor_font&) = delete;
  quor_font& operator=(const quor_font&) = delete;

  // Re-renders the glyphs at the new size.
  void SetPointSize(int point_size) override;
  // Takes the other font's face name, family, weight, style and point size.
  void copy_font(const wxFont& other);

  // The glyph of byte & 0x7f, or null (bytes outside 32-126).
  const glyph_coverage* glyph(unsigned char byte) const { return table.glyph(byte); }
  // Text layout metrics: a byte's width is its glyph's width (0 without one) and the line height
  // of text windows is the height of 'f'.
  int char_width(unsigned char byte) const { return table.width(byte); }
  int line_height() const { return table.line_height(); }
  const glyph_table& glyphs() const { return table; }
  // The widths of the other characters, for a text store.
  // (The table only caches; measuring changes nothing the font's users see.)
  char_width_source* other_widths() const { return const_cast<glyph_table*>(&table); }

 private:
  void render_glyphs();
  int advance(uint32_t code_point) override;
  bool render(const std::string& utf8, glyph_coverage* out) override;

  glyph_table table;
  // Where the baseline of the ASCII glyphs lies below their top: other glyphs are drawn on it.
  int ascent = 0;
};
