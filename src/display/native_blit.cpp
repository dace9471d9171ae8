/*
 * Copies a region of a pixel buffer onto a wx device context by handing the buffer to cairo,
 * treating the graphics context's native context as a cairo context. The cairo functions are
 * looked up once, at run time, among the symbols already loaded in the process. copy_pixels
 * returns false if any function is missing, if the DC has no native context, or if the buffer's
 * row stride differs from cairo's RGB24 stride for that width. The first call that succeeds wraps
 * the buffer in a cairo image surface, which native_surface keeps until it is destroyed. Each call
 * then marks the requested area dirty and paints only that area.
 */
#include "display/native_blit.h"

#include <dlfcn.h>
#include <wx/graphics.h>

namespace {

// The part of cairo's C interface used here, with its stable values.
struct cairo_api {
  // format_rgb24 packs each pixel into 32 bits and ignores the top byte; operator_source replaces
  // destination pixels instead of blending over them.
  enum { format_rgb24 = 1, operator_source = 1 };
  void* (*image_surface_create_for_data)(unsigned char*, int, int, int, int) = nullptr;
  int (*format_stride_for_width)(int, int) = nullptr;
  int (*surface_status)(void*) = nullptr;
  void (*surface_destroy)(void*) = nullptr;
  void (*surface_flush)(void*) = nullptr;
  void (*surface_mark_dirty_rectangle)(void*, int, int, int, int) = nullptr;
  void (*save)(void*) = nullptr;
  void (*restore)(void*) = nullptr;
  void (*set_operator)(void*, int) = nullptr;
  void (*set_source_surface)(void*, void*, double, double) = nullptr;
  void (*rectangle)(void*, double, double, double, double) = nullptr;
  void (*fill)(void*) = nullptr;
  bool complete = false;

  // RTLD_DEFAULT searches the symbols already loaded into the process, so nothing new is loaded
  // and a process without cairo simply finds nothing.
  template <typename F>
  bool find(F& function, const char* name) {
    function = reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
    return function != nullptr;
  }
  cairo_api() {
    // The && chain stops at the first name not found, leaving complete false and the later
    // pointers null.
    complete = find(image_surface_create_for_data, "cairo_image_surface_create_for_data") &&
               find(format_stride_for_width, "cairo_format_stride_for_width") &&
               find(surface_status, "cairo_surface_status") && find(surface_destroy, "cairo_surface_destroy") &&
               find(surface_flush, "cairo_surface_flush") &&
               find(surface_mark_dirty_rectangle, "cairo_surface_mark_dirty_rectangle") && find(save, "cairo_save") &&
               find(restore, "cairo_restore") && find(set_operator, "cairo_set_operator") &&
               find(set_source_surface, "cairo_set_source_surface") && find(rectangle, "cairo_rectangle") &&
               find(fill, "cairo_fill");
  }
};

// The function-local static is built once, on first use, so the dlsym lookups happen a single time
// for all surfaces.
const cairo_api& cairo() {
  static const cairo_api api;
  return api;
}

}  // namespace

native_surface::~native_surface() {
  if (surface) cairo().surface_destroy(surface);
}

bool native_surface::copy_pixels(wxDC& dc, const pixel_view& pixels, int x, int y, const wxRect& area) {
  const cairo_api& api = cairo();
  // A false result means nothing was drawn.
  if (!api.complete || !pixels.pixels) return false;
  wxGraphicsContext* graphics = dc.GetGraphicsContext();
  void* context = graphics ? graphics->GetNativeContext() : nullptr;
  if (!context) return false;
  if (!surface) {
    // cairo reads rows at its own stride for the format, so a buffer laid out any other way is
    // refused here rather than drawn skewed.
    if (pixels.stride != api.format_stride_for_width(api.format_rgb24, pixels.width)) return false;
    // cairo uses the given memory in place and does not copy it. Later calls reuse this surface,
    // so they draw from the buffer it was created over.
    surface = api.image_surface_create_for_data(pixels.pixels, api.format_rgb24, pixels.width, pixels.height,
                                                pixels.stride);
    // A nonzero status is a cairo error; the failed surface is released and the next call tries
    // again.
    if (api.surface_status(surface) != 0) {
      api.surface_destroy(surface);
      surface = nullptr;
      return false;
    }
  }
  // area is in buffer coordinates; parts outside the buffer are dropped.
  wxRect inside = area.Intersect(wxRect(0, 0, pixels.width, pixels.height));
  // An empty area counts as done, not as failure.
  if (inside.IsEmpty()) return true;
  // The pixels were written behind cairo's back: copies it kept of them (for the window's
  // server, say) are dropped, and the area is read again.
  api.surface_flush(surface);
  api.surface_mark_dirty_rectangle(surface, inside.x, inside.y, inside.width, inside.height);
  // save and restore keep the operator and source set here from leaking into the toolkit's later
  // drawing on the same context.
  api.save(context);
  api.set_operator(context, api.operator_source);
  // The surface origin goes to (x, y), and the rectangle limits painting to the area. Example: x =
  // 10 and area (5, 0, 20, 4) fill DC columns 15 to 34.
  api.set_source_surface(context, surface, x, y);
  api.rectangle(context, x + inside.x, y + inside.y, inside.width, inside.height);
  api.fill(context);
  api.restore(context);
  return true;
}
