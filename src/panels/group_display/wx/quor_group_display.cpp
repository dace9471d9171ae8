/*
 * Joins the window to its controller. Construction hides the window, lists the controller with the
 * main text as a docked panel, hands it this view and lets it measure rows. Geometry and docking
 * requests become toolkit calls. Painting has the model draw into the bitmap with the controller's
 * look, and pointer motion keeps the tooltip on the member under it.
 */
#include "panels/group_display/wx/quor_group_display.h"

#include "app/wx/app_globals.h"
#include "app/wx/toolkit_text.h"
#include "display/themes.h"
#include "display/wx/quor_bitmap.h"
#include "display/wx/quor_font.h"
#include "display/wx/quor_main_window.h"
#include "panels/panel_names.h"

wxBEGIN_EVENT_TABLE(quor_group_display, quor_embedded_window)
  EVT_MOTION(quor_group_display::motion_handler)
  EVT_LEFT_DOWN(quor_group_display::click_handler)
wxEND_EVENT_TABLE()

quor_group_display::quor_group_display(wxWindow* frame, quor_main_window* text_window,
                                       std::unique_ptr<group_display_controller> controller)
    : quor_embedded_window(frame, wxID_ANY, wxDefaultPosition, wxSize(20, 20), 0, panel_names::group_display),
      frame(frame),
      text_window(text_window),
      control(std::move(controller)) {
  Hide();
  text_window->add_docked_panel(control.get());
  control->set_view(this);
  // on_button_font calls remeasure, which returns at once without a view, so it must follow
  // set_view.
  control->on_button_font();
}

group_rect quor_group_display::bounds() const {
  wxRect now = GetRect();
  return {now.x, now.y, now.width, now.height};
}

void quor_group_display::set_bounds(const group_rect& bounds) {
  set_geometry(bounds.x, bounds.y, bounds.width, bounds.height);
}

void quor_group_display::set_docked(bool docked) {
  // Docking moves the window under the main text's text control. docked() then holds because the
  // parent is no longer the frame.
  wxWindow* parent = docked ? static_cast<wxWindow*>(text_window->textctrl) : frame;
  if (GetParent() != parent) Reparent(parent);
}

void quor_group_display::place_docked_panels() { text_window->place_docked_panels(); }

const glyph_table* quor_group_display::row_glyphs() const {
  return large_button_font ? &large_button_font->glyphs() : nullptr;
}

quor_rgb quor_group_display::frame_colour() const { return (*active_button_theme)[button_theme::group_frame]; }

void quor_group_display::resize_handler(bool) {}

void quor_group_display::repaint_internal(quor_bitmap* bitmap) {
  // Before a large button font exists, the model paints with a default glyph table, so the bars
  // still draw.
  static const glyph_table no_glyphs;
  const glyph_table* glyphs = row_glyphs();
  control->model().paint(bitmap->pixels(), glyphs ? *glyphs : no_glyphs, control->look());
}

void quor_group_display::motion_handler(wxMouseEvent& event) {
  wxString text = toolkit_string(control->model().tooltip_at(event.GetY()));
  // The tooltip is set again only when the text changes, not on every motion within one row.
  if (text != tooltip) {
    tooltip = text;
    if (text.empty())
      UnsetToolTip();
    else
      SetToolTip(text);
  }
  event.Skip();
}

void quor_group_display::click_handler(wxMouseEvent& event) {
  transfer_focus_main(this);
  event.Skip();
}
