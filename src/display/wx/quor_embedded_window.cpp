#include "display/wx/quor_embedded_window.h"

#include <algorithm>
#include <vector>
#include <wx/dcclient.h>

#include "display/wx/quor_bitmap.h"
#include "display/uncovered_areas.h"
#include "util/debug_log.h"

wxBEGIN_EVENT_TABLE(quor_embedded_window, wxWindow)
  EVT_PAINT(quor_embedded_window::paint_handler)
  EVT_SIZE(quor_embedded_window::size_swallower)
  EVT_ERASE_BACKGROUND(quor_embedded_window::erase_swallower)
wxEND_EVENT_TABLE()

quor_embedded_window::quor_embedded_window(wxWindow* parent, wxWindowID id, const wxPoint& position,
                                           const wxSize& size, long style, const wxString& name)
    : wxWindow(parent, id, position, size, style, name) {
  // The back buffer covers every pixel, so the toolkit must not clear the window first.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  // The keyboard belongs to the command line: a click on a panel (a bar, the map, the main text)
  // must not take it. The toolkit decided focusability while the base was built, before the
  // override below could answer, so it is told again here.
  SetCanFocus(false);
  wxSize initial = GetSize();
  buffer = new quor_bitmap(std::max(initial.GetWidth(), 1), std::max(initial.GetHeight(), 1));
}

quor_embedded_window::~quor_embedded_window() {
  stop_animation(this);
  cancel_redraw(this);
  delete buffer;
  buffer = nullptr;
}

bool quor_embedded_window::animation_callback(int) {
  if (debug_level > 0)
    debug_log("Error in quor_embedded_window::animation_callback(), this handler should never be called.\n");
  return false;
}

bool quor_embedded_window::apply_size(int width, int height) {
  wxSize current = GetSize();
  bool changed = width != current.GetWidth() || height != current.GetHeight();
  if (changed || buffer->GetWidth() != width || buffer->GetHeight() != height) {
    delete buffer;
    buffer = new quor_bitmap(width, height);
  }
  return changed;
}

void quor_embedded_window::set_geometry(int x, int y, int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  bool changed = apply_size(width, height);
  SetSize(x, y, width, height);
  resize_handler(changed);
}

void quor_embedded_window::set_size(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  bool changed = apply_size(width, height);
  SetSize(width, height);
  resize_handler(changed);
}

void quor_embedded_window::force_resize() { resize_handler(true); }

void quor_embedded_window::redraw_due() {
  if (repaint_due) redraw_now();
}

void quor_embedded_window::redraw_now() {
  repaint_due = false;
  // Shown itself is not enough: inside a frame not yet shown (the main frame before its first
  // show, a popup never opened) the toolkit has no window to draw on, and a client context then
  // draws on the screen's root window, over the desktop at its top left. Such a window draws
  // whole at its first paint.
  if (!IsShownOnScreen()) return;
  repaint_internal(buffer);
  shown_image::rows changed = shown.take_changes(buffer->pixels());
  if (changed.empty()) return;
  // A copy through a client context would also cover the children (the text control inside the
  // main text's border), which would show black until they painted again: a flicker at every
  // border flash. Their areas are left to them.
  std::vector<area_rect> covers;
  for (wxWindow* child : GetChildren()) {
    if (!child->IsShown()) continue;
    wxRect r = child->GetRect();
    covers.push_back({r.x, r.y, r.width, r.height});
  }
  wxClientDC dc(this);
  for (const area_rect& piece :
       uncovered_areas({0, changed.first, buffer->GetWidth(), changed.end - changed.first}, covers))
    buffer->copy_to(dc, 0, 0, wxRect(piece.x, piece.y, piece.width, piece.height));
}

void quor_embedded_window::paint_handler(wxPaintEvent&) {
  wxPaintDC dc(this);  // a paint event must always be answered with a paint context
  if (!IsShown()) return;
  repaint_internal(buffer);
  // The window lost what it showed; all of it is copied.
  shown.take_changes(buffer->pixels());
  buffer->copy_to(dc, 0, 0);
}

void quor_embedded_window::size_swallower(wxSizeEvent&) {}

void quor_embedded_window::erase_swallower(wxEraseEvent&) {}
