// Copying back-buffer pixels to a window without making or converting an image per paint.
//
// wxGTK 3 draws with cairo, and a device context hands out its cairo context; the pixels are
// wrapped once in a cairo image surface (they are already in cairo's layout) and every copy
// paints only the asked-for area from it. Where the context has no cairo context or the pixels
// are not in cairo's layout, copy_pixels reports false and the caller goes through a toolkit
// bitmap.
#pragma once

#include <wx/dc.h>
#include <wx/gdicmn.h>

#include "display/pixel_view.h"

// cairo's own declaration: the header stays free of cairo's include paths.
typedef struct _cairo_surface cairo_surface_t;

class native_surface {
 public:
  native_surface() = default;
  ~native_surface();
  native_surface(const native_surface&) = delete;
  native_surface& operator=(const native_surface&) = delete;

  // Copies `area` of the pixels (in their own coordinates) to the context with their top left
  // corner at (x, y). The pixels must keep their memory and size for this object's life.
  bool copy_pixels(wxDC& dc, const pixel_view& pixels, int x, int y, const wxRect& area);

 private:
  cairo_surface_t* surface = nullptr;
};
