#include "display/wx/native_blit.h"

#include <cairo.h>
#include <wx/graphics.h>

native_surface::~native_surface() {
  if (surface) cairo_surface_destroy(surface);
}

bool native_surface::copy_pixels(wxDC& dc, const pixel_view& pixels, int x, int y, const wxRect& area) {
  if (!pixels.pixels) return false;
  wxGraphicsContext* graphics = dc.GetGraphicsContext();
  // wxGTK 3 hands out its cairo context here.
  cairo_t* context = graphics ? static_cast<cairo_t*>(graphics->GetNativeContext()) : nullptr;
  if (!context) return false;
  if (!surface) {
    if (pixels.stride != cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, pixels.width)) return false;
    surface = cairo_image_surface_create_for_data(pixels.pixels, CAIRO_FORMAT_RGB24, pixels.width, pixels.height,
                                                  pixels.stride);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(surface);
      surface = nullptr;
      return false;
    }
  }
  wxRect inside = area.Intersect(wxRect(0, 0, pixels.width, pixels.height));
  if (inside.IsEmpty()) return true;
  // The pixels were written behind cairo's back: copies it kept of them (for the window's
  // server, say) are dropped, and the area is read again.
  cairo_surface_flush(surface);
  cairo_surface_mark_dirty_rectangle(surface, inside.x, inside.y, inside.width, inside.height);
  cairo_save(context);
  cairo_set_operator(context, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(context, surface, x, y);
  cairo_rectangle(context, x + inside.x, y + inside.y, inside.width, inside.height);
  cairo_fill(context);
  cairo_restore(context);
  return true;
}
