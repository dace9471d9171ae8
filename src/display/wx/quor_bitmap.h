// The off-screen image every custom-drawn panel paints into, with the client's own drawing
// operations working directly on its pixels. The pixels are kept in the layout the display
// takes (pixel_view.h), so copying the image to a window converts nothing and makes no new
// image; only the area asked for is copied.
#pragma once

#include <cstdint>
#include <memory>
#include <wx/dc.h>
#include <wx/image.h>

#include "display/glyph_table.h"
#include "display/wx/native_blit.h"
#include "display/pixel_view.h"
#include "display/quor_rgb.h"

class quor_font;

class quor_bitmap {
 public:
  // Sides of DrawFrame.
  enum { frame_top = 1, frame_right = 2, frame_bottom = 4, frame_left = 8, frame_all = 15 };

  quor_bitmap();  // 16 x 16
  // Sides below 1 count as 1. Alpha 255, colours black.
  quor_bitmap(int width, int height);
  // Keeps the image's alpha (the decoded PNG images).
  explicit quor_bitmap(const wxImage& image);
  quor_bitmap(const quor_bitmap&) = delete;
  quor_bitmap& operator=(const quor_bitmap&) = delete;

  int GetWidth() const { return view.width; }
  int GetHeight() const { return view.height; }
  bool IsOk() const { return view.pixels != nullptr; }
  bool HasAlpha() const { return true; }
  const pixel_view& pixels() const { return view; }
  // Colours and alpha as a toolkit image (tests, and drawing through the toolkit with alpha).
  wxImage ConvertToImage() const;

  // Copies the whole image, or the part `area` (in its own coordinates), to the context with
  // the image's top left corner at (x, y). Alpha is ignored.
  void copy_to(wxDC& dc, int x, int y);
  void copy_to(wxDC& dc, int x, int y, const wxRect& area);

  // Alpha of every pixel to 255.
  void ClearAlpha();
  // Every pixel to the colour, alpha 255.
  void Clear(const quor_rgb& color);
  void SetPixel(int x, int y, const quor_rgb& color);
  void SetPixel(int x, int y, int red, int green, int blue);

  // Both ends included.
  void DrawLine(int x1, int y1, int x2, int y2, const quor_rgb& color);
  // Corners in any order, edges included.
  void DrawFilledRectangle(int x1, int y1, int x2, int y2, const quor_rgb& color);
  void DrawXGradientRectangle(int x1, int y1, int x2, int y2, const quor_rgb& left, const quor_rgb& right);
  // `points` holds count (x, y) pairs, each offset by (offset_x, offset_y); 3 to 999 points.
  void DrawPolygon(int count, const int* points, int offset_x, int offset_y, const quor_rgb& outline,
                   const quor_rgb& fill);

  // Copies the source's colours (its alpha ignored), or its colours times its alpha.
  void DrawBitmap(const quor_bitmap& source, int x, int y);
  void DrawBitmapNukeAlpha(const quor_bitmap& source, int x, int y);

  // A glyph (white on black: green is coverage) blended between background and text colour,
  // or over the existing pixels.
  void DrawTextGlyph(const quor_bitmap& glyph, int x, int y, const quor_rgb& text, const quor_rgb& background);
  void DrawTextGlyph(const glyph_coverage& glyph, int x, int y, const quor_rgb& text, const quor_rgb& background);
  void DrawTextGlyphTransparent(const quor_bitmap& glyph, int x, int y, const quor_rgb& text);
  void DrawTextGlyphTransparent(const glyph_coverage& glyph, int x, int y, const quor_rgb& text);

  // Width: sum of the glyph widths; height: the last glyph's height.
  static void GetTextExtent(const quor_font& font, const char* text, int* width, int* height);
  void DrawText(const quor_font& font, const char* text, int x, int y, const quor_rgb& color,
                const quor_rgb& background);
  void DrawTextTransparent(const quor_font& font, const char* text, int x, int y, const quor_rgb& color);

  // Border lines along the chosen sides: white outside and grey inside, or all in the colour.
  void DrawFrame(int width, int height, int sides, const quor_rgb* color = nullptr);

 private:
  void allocate(int width, int height);
  // Glyph coverage of a white-on-black glyph image: its green channel.
  coverage_view green() const;

  std::unique_ptr<uint8_t[]> memory;
  pixel_view view;
  native_surface surface;
};
