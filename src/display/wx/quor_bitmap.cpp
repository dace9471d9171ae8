/*
 * Holds an image as its own pixel memory behind a pixel_view, and passes every drawing call to
 * pixel_draw once it has checked that the memory exists. When allocation fails, the view keeps its
 * width and height but no pixels, so size queries still answer while each draw returns without
 * touching anything, logging where a message is given. Conversion to and from wxImage copies
 * channel by channel between the view's layout and wxImage's packed RGB and alpha arrays. copy_to
 * paints through the cairo surface kept in `surface` and falls back to a toolkit bitmap made for
 * each copy.
 */
#include "display/wx/quor_bitmap.h"

#include <algorithm>
#include <new>

#include "display/pixel_draw.h"
#include "display/wx/quor_font.h"
#include "util/debug_log.h"

namespace {

// The pixels of an image that could not be allocated are missing; every operation then logs
// (with its message, when it has one) and draws nothing.
bool failed(const pixel_view& view, const char* message) {
  // Pixels are null only after a failed allocation.
  if (view.pixels) return false;
  // Calls made for each pixel or line pass no message, so a failed image does not log at each one.
  if (message && debug_level > 1) debug_log("%s", message);
  return true;
}

}  // namespace

// A default image is 16 by 16 and black.
quor_bitmap::quor_bitmap() { allocate(16, 16); }

quor_bitmap::quor_bitmap(int width, int height) { allocate(width, height); }

quor_bitmap::quor_bitmap(const wxImage& image) {
  // An invalid image gives a black 1-by-1 bitmap.
  if (!image.IsOk()) {
    allocate(1, 1);
    return;
  }
  allocate(image.GetWidth(), image.GetHeight());
  if (!view.pixels) return;
  const unsigned char* rgb = image.GetData();
  const unsigned char* alpha = image.HasAlpha() ? image.GetAlpha() : nullptr;
  for (int y = 0; y < view.height; y++) {
    uint8_t* p = view.at(0, y);
    for (int x = 0; x < view.width; x++, p += pixel_view::bytes_per_pixel) {
      // wxImage keeps RGB packed at three bytes per pixel and alpha at one byte, with no row
      // padding: at x 2, y 1, width 4, i is 6 and RGB sits at bytes 18 to 20.
      size_t i = (size_t)y * view.width + x;
      p[pixel_view::red_offset] = rgb[i * 3];
      p[pixel_view::green_offset] = rgb[i * 3 + 1];
      p[pixel_view::blue_offset] = rgb[i * 3 + 2];
      // Images without alpha become fully opaque.
      p[pixel_view::alpha_offset] = alpha ? alpha[i] : 255;
    }
  }
}

void quor_bitmap::allocate(int width, int height) {
  // Sizes below 1 become 1, so a 0-by-0 request gives 1 by 1.
  width = std::max(width, 1);
  height = std::max(height, 1);
  // The product is taken in size_t, so large sizes are not multiplied in int first.
  size_t bytes = (size_t)width * height * pixel_view::bytes_per_pixel;
  // nothrow new returns null instead of throwing, which the next check handles.
  memory.reset(new (std::nothrow) uint8_t[bytes]);
  if (!memory) {
    if (debug_level > 0) debug_log("Error in quor_bitmap, no memory for %d x %d pixels.\n", width, height);
    // The size stays recorded with null pixels, so size queries still answer.
    view = pixel_view{nullptr, width, height, width * pixel_view::bytes_per_pixel};
    return;
  }
  view = pixel_view{memory.get(), width, height, width * pixel_view::bytes_per_pixel};
  // New memory starts uninitialised, so it is cleared to black.
  pixel_draw::clear(view, color_black);
}

wxImage quor_bitmap::ConvertToImage() const {
  wxImage image(view.width, view.height, false);
  if (!view.pixels) return image;
  // An alpha channel is added so the pixels' alpha carries over, as the logo's transparent drawing
  // needs.
  image.InitAlpha();
  unsigned char* rgb = image.GetData();
  unsigned char* alpha = image.GetAlpha();
  for (int y = 0; y < view.height; y++) {
    const uint8_t* p = view.at(0, y);
    for (int x = 0; x < view.width; x++, p += pixel_view::bytes_per_pixel) {
      size_t i = (size_t)y * view.width + x;
      rgb[i * 3] = p[pixel_view::red_offset];
      rgb[i * 3 + 1] = p[pixel_view::green_offset];
      rgb[i * 3 + 2] = p[pixel_view::blue_offset];
      alpha[i] = p[pixel_view::alpha_offset];
    }
  }
  return image;
}

void quor_bitmap::copy_to(wxDC& dc, int x, int y) { copy_to(dc, x, y, wxRect(0, 0, view.width, view.height)); }

void quor_bitmap::copy_to(wxDC& dc, int x, int y, const wxRect& area) {
  // The cairo path returns true when it has copied; on false the copy falls through to a toolkit
  // bitmap, and with no pixels nothing is drawn.
  if (!view.pixels || surface.copy_pixels(dc, view, x, y, area)) return;
  // Without the toolkit's cairo: through a toolkit bitmap, made for this copy.
  wxImage image = ConvertToImage();
  // The alpha is dropped so the copy lands opaque, matching the final false (no mask) given to
  // DrawBitmap.
  image.ClearAlpha();
  // The area is clipped to the image: (-10, -10, 50, 50) on a 100-by-100 image leaves (0, 0, 40,
  // 40), drawn at (x, y).
  wxRect inside = area.Intersect(wxRect(0, 0, view.width, view.height));
  if (inside.IsEmpty()) return;
  dc.DrawBitmap(wxBitmap(image.GetSubImage(inside)), x + inside.x, y + inside.y, false);
}

// The green channel alone, stepping a whole pixel at a time, is what DrawTextGlyph takes as a
// bitmap glyph's coverage.
coverage_view quor_bitmap::green() const {
  return coverage_view{view.pixels + pixel_view::green_offset, view.width, view.height, view.stride,
                       pixel_view::bytes_per_pixel};
}

void quor_bitmap::ClearAlpha() {
  if (failed(view, "Error in quor_bitmap::ClearAlpha(), pixel data failed?\n")) return;
  pixel_draw::clear_alpha(view);
}

void quor_bitmap::Clear(const quor_rgb& color) {
  if (failed(view, "Error in quor_bitmap::Clear(), pixel data failed?\n")) return;
  pixel_draw::clear(view, color);
}

void quor_bitmap::SetPixel(int x, int y, const quor_rgb& color) {
  if (failed(view, nullptr)) return;
  pixel_draw::set_pixel(view, x, y, color);
}

void quor_bitmap::SetPixel(int x, int y, int red, int green, int blue) { SetPixel(x, y, quor_rgb(red, green, blue)); }

void quor_bitmap::DrawLine(int x1, int y1, int x2, int y2, const quor_rgb& color) {
  if (failed(view, nullptr)) return;
  pixel_draw::line(view, x1, y1, x2, y2, color);
}


void quor_bitmap::DrawFilledRectangle(int x1, int y1, int x2, int y2, const quor_rgb& color) {
  if (failed(view, "Error in quor_bitmap::DrawFilledRectangle(), pixel data failed?\n")) return;
  pixel_draw::filled_rectangle(view, x1, y1, x2, y2, color);
}

void quor_bitmap::DrawXGradientRectangle(int x1, int y1, int x2, int y2, const quor_rgb& left,
                                         const quor_rgb& right) {
  if (failed(view, "Error in quor_bitmap::DrawXGradientRectangle(), pixel data failed?\n")) return;
  pixel_draw::x_gradient_rectangle(view, x1, y1, x2, y2, left, right);
}



void quor_bitmap::DrawPolygon(int count, const int* points, int offset_x, int offset_y, const quor_rgb& outline,
                              const quor_rgb& fill) {
  // The point limits are checked (and logged) before the pixels are touched.
  if (count < pixel_draw::polygon_min_points || count >= pixel_draw::polygon_max_points) {
    pixel_draw::polygon(pixel_view(), count, points, offset_x, offset_y, outline, fill);
    return;
  }
  if (failed(view, nullptr)) return;
  pixel_draw::polygon(view, count, points, offset_x, offset_y, outline, fill);
}

void quor_bitmap::DrawBitmap(const quor_bitmap& source, int x, int y) {
  if (failed(view, "Error in quor_bitmap::DrawBitmap(), pixel data dest failed?\n")) return;
  // Both the target and the source must have pixels.
  if (failed(source.view, "Error in quor_bitmap::DrawBitmap(), pixel data src failed?\n")) return;
  pixel_draw::copy(view, source.view, x, y);
}

void quor_bitmap::DrawBitmapNukeAlpha(const quor_bitmap& source, int x, int y) {
  if (failed(view, "Error in quor_bitmap::DrawBitmapNukeAlpha(), pixel data dest failed?\n")) return;
  if (failed(source.view, "Error in quor_bitmap::DrawBitmapNukeAlpha(), pixel data src failed?\n")) return;
  pixel_draw::copy_nuke_alpha(view, source.view, x, y);
}

void quor_bitmap::DrawTextGlyph(const quor_bitmap& glyph, int x, int y, const quor_rgb& text,
                                const quor_rgb& background) {
  if (failed(view, "Error in quor_bitmap::DrawTextGlyph(), pixel data dest failed?\n")) return;
  if (failed(glyph.view, "Error in quor_bitmap::DrawTextGlyph(), pixel data src failed?\n")) return;
  // A bitmap glyph contributes its green channel as coverage.
  pixel_draw::glyph(view, glyph.green(), x, y, text, background);
}

void quor_bitmap::DrawTextGlyph(const glyph_coverage& glyph, int x, int y, const quor_rgb& text,
                                const quor_rgb& background) {
  if (failed(view, "Error in quor_bitmap::DrawTextGlyph(), pixel data dest failed?\n")) return;
  // A glyph_coverage brings its own view, so only the target is checked.
  pixel_draw::glyph(view, glyph.view(), x, y, text, background);
}

void quor_bitmap::DrawTextGlyphTransparent(const quor_bitmap& glyph, int x, int y, const quor_rgb& text) {
  if (failed(view, "Error in quor_bitmap::DrawTextGlyphTransparent(), pixel data dest failed?\n")) return;
  if (failed(glyph.view, "Error in quor_bitmap::DrawTextGlyphTransparent(), pixel data src failed?\n")) return;
  pixel_draw::glyph_transparent(view, glyph.green(), x, y, text);
}

void quor_bitmap::DrawTextGlyphTransparent(const glyph_coverage& glyph, int x, int y, const quor_rgb& text) {
  if (failed(view, "Error in quor_bitmap::DrawTextGlyphTransparent(), pixel data dest failed?\n")) return;
  pixel_draw::glyph_transparent(view, glyph.view(), x, y, text);
}

void quor_bitmap::GetTextExtent(const quor_font& font, const char* text, int* width, int* height) {
  // Only the font's glyphs are measured, so this works on an image whose pixels failed.
  pixel_draw::text_extent(font.glyphs(), text, width, height);
}

void quor_bitmap::DrawText(const quor_font& font, const char* text, int x, int y, const quor_rgb& color,
                           const quor_rgb& background) {
  // A null text or a start past the right or bottom edge draws nothing; a start exactly at the
  // edge still goes on.
  if (!text || x > GetWidth() || y > GetHeight()) return;
  if (failed(view, "Error in quor_bitmap::DrawTextGlyph(), pixel data dest failed?\n")) return;
  pixel_draw::text(view, font.glyphs(), text, x, y, color, background);
}

void quor_bitmap::DrawTextTransparent(const quor_font& font, const char* text, int x, int y, const quor_rgb& color) {
  if (!text || x > GetWidth() || y > GetHeight()) return;
  if (failed(view, "Error in quor_bitmap::DrawTextGlyphTransparent(), pixel data dest failed?\n")) return;
  pixel_draw::text_transparent(view, font.glyphs(), text, x, y, color);
}

void quor_bitmap::DrawFrame(int width, int height, int sides, const quor_rgb* color) {
  // No message is given, so a failed image skips the frame without logging.
  if (failed(view, nullptr)) return;
  pixel_draw::frame(view, width, height, sides, color);
}

