#include "display/wx/quor_font.h"

#include <wx/dcmemory.h>
#include <wx/image.h>

#include "app/wx/toolkit_text.h"

namespace {

// Draws text white on black into a bitmap of the given size with its baseline `baseline`
// pixels below the top, and keeps the green channel as coverage.
glyph_coverage draw_coverage(const wxFont& font, const wxString& text, int width, int height, int top,
                             int left = 0) {
  glyph_coverage glyph;
  wxBitmap bitmap(width, height, 24);
  {
    wxMemoryDC glyph_dc(bitmap);
    glyph_dc.SetBackground(*wxBLACK_BRUSH);
    glyph_dc.Clear();
    glyph_dc.SetFont(font);
    glyph_dc.SetTextForeground(*wxWHITE);
    glyph_dc.SetTextBackground(*wxBLACK);
    glyph_dc.DrawText(text, left, top);
  }
  wxImage image = bitmap.ConvertToImage();
  glyph.width = width;
  glyph.height = height;
  glyph.coverage.resize((size_t)width * height);
  const unsigned char* rgb = image.GetData();
  for (size_t i = 0; i < glyph.coverage.size(); i++) glyph.coverage[i] = rgb[i * 3 + 1];
  return glyph;
}

}  // namespace

quor_font::quor_font(int point_size, wxFontFamily family, wxFontStyle style, wxFontWeight weight, bool underline,
                     const wxString& face_name, wxFontEncoding encoding)
    : wxFont(point_size, family, style, weight, underline, face_name, encoding) {
  render_glyphs();
}

void quor_font::SetPointSize(int point_size) {
  wxFont::SetPointSize(point_size);
  render_glyphs();
}

void quor_font::copy_font(const wxFont& other) {
  SetFaceName(other.GetFaceName());
  SetFamily(other.GetFamily());
  SetWeight(other.GetWeight());
  SetStyle(other.GetStyle());
  SetPointSize(other.GetPointSize());
}

void quor_font::render_glyphs() {
  glyph_table fresh;
  ascent = 0;
  if (IsOk()) {
    // A memory context needs a bitmap selected before it can measure.
    wxBitmap scratch(1, 1, 24);
    wxMemoryDC dc(scratch);
    dc.SetFont(*this);
    for (int c = glyph_table::first_glyph; c <= glyph_table::last_glyph; c++) {
      wxString character((wxUniChar)c);
      wxCoord w = 0, h = 0, descent = 0;
      dc.GetTextExtent(character, &w, &h, &descent);
      if (w <= 0 || h <= 0) continue;
      if (c == 'f') ascent = h - descent;
      fresh.set((unsigned char)c, draw_coverage(*this, character, w, h, 0));
    }
  }
  table = std::move(fresh);
  table.set_renderer(this);
}

int quor_font::advance(uint32_t code_point) {
  if (!IsOk()) return 0;
  wxBitmap scratch(1, 1, 24);
  wxMemoryDC dc(scratch);
  dc.SetFont(*this);
  wxCoord w = 0, h = 0;
  dc.GetTextExtent(wxString(wxUniChar(code_point)), &w, &h);
  return w;
}

bool quor_font::render(const std::string& utf8, glyph_coverage* out) {
  int height = table.line_height();
  if (!IsOk() || height <= 0) return false;
  wxString text = toolkit_string(utf8);
  wxBitmap scratch(1, 1, 24);
  wxMemoryDC dc(scratch);
  dc.SetFont(*this);
  wxCoord w = 0, h = 0, descent = 0;
  dc.GetTextExtent(text, &w, &h, &descent);
  if (w <= 0 || h <= 0) return false;
  // A glyph from a fallback font has its own ascent: its baseline is put on the ASCII glyphs'
  // one, and it keeps their height so that it never reaches into the next line. Ink beyond the
  // advance (a descender's tail, a block drawn a pixel wide, a mark) is kept, as the toolkit
  // draws it: the bitmap has room either side and is then cut to the ink and the cell.
  const int pad = height / 2 + 2;
  glyph_coverage wide = draw_coverage(*this, text, w + 2 * pad, height, ascent - (h - descent), pad);
  int first = pad, last = pad + w - 1;
  for (int y = 0; y < height; y++)
    for (int x = 0; x < wide.width; x++)
      if (wide.coverage[(size_t)y * wide.width + x]) {
        if (x < first) first = x;
        if (x > last) last = x;
      }
  out->width = last - first + 1;
  out->height = height;
  out->left = first - pad;
  out->coverage.resize((size_t)out->width * height);
  for (int y = 0; y < height; y++)
    for (int x = 0; x < out->width; x++)
      out->coverage[(size_t)y * out->width + x] = wide.coverage[(size_t)y * wide.width + first + x];
  return true;
}
