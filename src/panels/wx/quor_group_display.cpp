/*
 * Window for the group display. Each "group" tag feeds group_display_model, which holds the
 * members, measures the rows, paints and gives tooltips; this window sizes itself to the model's
 * wanted height and shows or hides by the group status setting. apply_placement picks the parent:
 * the frame in layouts 1 and 2, otherwise the main text control, and docked() is simply whether
 * the parent is no longer the frame. Undocked, the frame's layout calls wanted() and place();
 * docked, the main text calls place_docked() with a shared column. Connection and setting events
 * redo the placement, reset the members or redraw.
 */
#include "panels/wx/quor_group_display.h"
#include "app/wx/toolkit_text.h"

#include <cstring>

#include "app/wx/app_globals.h"
#include "config/vconfig.h"
#include "display/wx/quor_bitmap.h"
#include "display/wx/quor_font.h"
#include "display/wx/quor_main_window.h"
#include "display/themes.h"
#include "net/tag_router.h"
#include "panels/panel_names.h"
#include "util/debug_log.h"

wxBEGIN_EVENT_TABLE(quor_group_display, quor_embedded_window)
  EVT_MOTION(quor_group_display::motion_handler)
  EVT_LEFT_DOWN(quor_group_display::click_handler)
wxEND_EVENT_TABLE()

namespace {

VConfig& config() { return VConfig::instance(); }

// Layouts 1 and 2 put the display in the frame's left column; every other layout value docks it
// inside the main text.
bool left_layout() {
  int layout = config().get_current_layout();
  return layout == 1 || layout == 2;
}

}  // namespace

// Starts hidden and registered with the main text as a docked panel before any tag arrives, so the
// window already sits under the right parent while it has no members.
quor_group_display::quor_group_display(wxWindow* frame, quor_main_window* text_window)
    : quor_embedded_window(frame, wxID_ANY, wxDefaultPosition, wxSize(20, 20), 0, panel_names::group_display),
      frame(frame),
      text_window(text_window) {
  Hide();
  text_window->add_docked_panel(this);
  reset();
  remeasure();
  apply_placement();
}

const char* quor_group_display::name() const { return panel_names::group_display; }

void quor_group_display::attach(tag_router& tags, panel_services&) {
  tags.on("group", [this](const tag_data& tag) { update(tag); });
}

void quor_group_display::update(const tag_data& tag) {
  // When the model reports the tag as not usable, the window hides and nothing is measured, fitted
  // or scheduled.
  if (!members.update(tag.data, tag.length)) {
    Hide();
    return;
  }
  // The character's own fonts replace the glyphs in place when it logs in, without a font change
  // reaching the panels: measuring here keeps the rows fitting whatever font is in use.
  measure_rows();
  fit_height();
  // The same setting is the paint style in repaint_internal; any nonzero value means shown.
  if (config().get_group_status_display()) {
    Show();
    // Inside the main text the place depends on the text area, which the main text knows.
    if (docked()) text_window->place_docked_panels();
  } else {
    Hide();
  }
  // A burst of group tags costs one paint per tick.
  schedule_redraw();
}

void quor_group_display::reset() {
  Hide();
  members.reset();
}

void quor_group_display::on_connection(connection_event event) {
  // The character that logs in brings its own layout.
  if (event == connection_event::playing) apply_placement();
  // Dropping the connection clears the members and hides the window; only a new group tag shows it
  // again.
  if (event == connection_event::dropping) reset();
}

void quor_group_display::on_setting(setting_id id, int value) {
  if (id == setting_id::current_layout) {
    apply_placement();
  } else if (id == setting_id::group_status_display) {
    // Turning the setting on shows the window only when the model already holds members, so an
    // empty group stays hidden; docked neighbours are placed again either way, because this
    // panel's place in the column appears or vanishes.
    if (!value)
      Hide();
    else if (!members.members().empty())
      Show();
    if (docked()) text_window->place_docked_panels();
    redraw_now();
  } else if (id == setting_id::group_status_inverted_bars || id == setting_id::current_theme) {
    // The theme gives the frame its colour.
    redraw_now();
  }
}

void quor_group_display::on_button_font() { remeasure(); }

void quor_group_display::measure_rows() {
  // Without the large button font nothing is measured and the previous row heights stand.
  if (large_button_font) members.measure(large_button_font->glyphs());
}

void quor_group_display::remeasure() {
  measure_rows();
  fit_height();
  redraw_now();
}

void quor_group_display::fit_height() {
  wxRect now = GetRect();
  int height = members.wanted_height();
  // An unchanged height skips the geometry call, so repeated tags with the same member count do
  // not move the window.
  if (height == now.height) return;
  // fit_group_height decides, from the layout, which edge stays put while the height changes.
  group_rect fitted = fit_group_height({now.x, now.y, now.width, now.height}, height, config().get_current_layout());
  set_geometry(fitted.x, fitted.y, fitted.width, fitted.height);
}

// The left layouts keep its column free while it is on.
layout_request quor_group_display::wanted() const {
  // Docked or switched off, it asks the frame for nothing; otherwise the second left slot at the
  // members' height.
  if (!config().get_group_status_display() || docked()) return {};
  return {layout_slot::left_second, 0, members.wanted_height()};
}

void quor_group_display::place(int x, int y, int width, int height) {
  // The frame's layout never moves the docked window; the main text places it through
  // place_docked.
  if (docked()) return;
  set_geometry(x, y, width, height);
  redraw_now();
}

void quor_group_display::place_docked(docked_column& column) {
  if (!docked()) return;
  // A window that is off or empty is hidden but still given its geometry below.
  if (!config().get_group_status_display() || members.members().empty()) Hide();
  int height = members.wanted_height();
  // Right-aligned in the column: with text_width 800, width 200 and margin 4 it lands at x 596.
  set_geometry(column.text_width - column.width - column.margin, column.y, column.width, height);
  // Only a shown panel moves column.y down, so the next panel takes this one's place when it is
  // hidden; a height of 60 with margin 4 moves y by 64.
  if (IsShown()) column.y += height + column.margin;
  redraw_now();
}

bool quor_group_display::docked() const { return GetParent() != frame; }

void quor_group_display::apply_placement() {
  bool left = left_layout();
  // Orientation 1 goes with the frame, 2 with the main text; the model draws by it.
  wxWindow* parent = left ? frame : static_cast<wxWindow*>(text_window->textctrl);
  orientation = left ? 1 : 2;
  // Reparenting only on a real change keeps repeated layout events cheap.
  if (GetParent() != parent) Reparent(parent);
  // The main text places its docked panels again, now including this one.
  if (!left) text_window->place_docked_panels();
  redraw_now();
}

void quor_group_display::resize_handler(bool) {}

void quor_group_display::repaint_internal(quor_bitmap* bitmap) {
  // An empty glyph table lets painting go on before the large button font exists.
  static const glyph_table no_glyphs;
  group_look look;
  look.orientation = orientation;
  look.style = config().get_group_status_display();
  look.inverted = config().get_group_status_inverted_bars() != 0;
  look.frame = (*active_button_theme)[button_theme::group_frame];
  members.paint(bitmap->pixels(), large_button_font ? large_button_font->glyphs() : no_glyphs, look);
}

void quor_group_display::motion_handler(wxMouseEvent& event) {
  // The tooltip is looked up by the pointer's y alone, since members are stacked in rows; it is
  // only set when the text changes, and an empty text removes it.
  wxString text = toolkit_string(members.tooltip_at(event.GetY()));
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
  // A click passes this window to transfer_focus_main; Skip lets other handlers see the click too.
  transfer_focus_main(this);
  event.Skip();
}
