#include "panels/status_display/wx/quor_status_display.h"

#include "display/wx/quor_bitmap.h"
#include "panels/panel_names.h"

wxBEGIN_EVENT_TABLE(quor_status_display, quor_status_display_base)
  EVT_MOUSE_EVENTS(quor_status_display::mouse_handler)
wxEND_EVENT_TABLE()

quor_status_display::quor_status_display(wxWindow* parent, std::unique_ptr<status_display_controller> controller)
    : quor_status_display_base(parent, panel_names::status_display), control(std::move(controller)) {
  Hide();
  control->set_view(this);
}

void quor_status_display::set_bounds(int x, int y, int width, int height) {
  border_mask = 15;
  set_geometry(x, y, width, height);
}

// The back buffer has the window's size, also while the window is hidden.
void quor_status_display::resize_handler(bool) {
  layout.compute(back_buffer()->GetWidth(), back_buffer()->GetHeight(), control->model(), medium_font());
}

void quor_status_display::repaint_internal(quor_bitmap* bitmap) {
  paint_status_display(bitmap->pixels(), control->model(), layout, medium_font(), border_mask, animation_state);
}

void quor_status_display::mouse_handler(wxMouseEvent& event) {
  event.Skip();
  show_tooltip(status_display_tooltip(control->model(), layout, event.GetX(), event.GetY()));
}
