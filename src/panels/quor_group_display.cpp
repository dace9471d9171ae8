/*
 * Stands in for the group display and keeps its parent matched to the layout. The constructor
 * registers it with the main text window and places it, and a current_layout change reparents it.
 * Only while the frame is its parent does it ask for, and take, a place in the left column.
 */
#include "panels/quor_group_display.h"

#include <cstring>

#include "config/vconfig.h"
#include "display/quor_main_window.h"
#include "net/tag_router.h"
#include "panels/panel_names.h"

namespace {

bool left_layout() {
  int layout = VConfig::instance().get_current_layout();
  return layout == 1 || layout == 2;
}

}  // namespace

quor_group_display::quor_group_display(wxWindow* frame, quor_main_window* text_window)
    : quor_placeholder_panel(frame, panel_names::group_display, "quor_group_display"),
      frame(frame),
      text_window(text_window) {
  text_window->group_display = this;
  apply_placement();
}

void quor_group_display::attach(tag_router& tags, panel_services&) {
  tags.on("group", [this](const tag_data&) { not_built("parse_update_line"); });
}

void quor_group_display::on_connection(connection_event event) {
  if (event == connection_event::dropping) not_built("reset");
}

void quor_group_display::on_setting(const char* element, int) {
  if (!strcmp(element, "current_layout")) apply_placement();
}

// The left layouts keep its column free while it is on.
layout_request quor_group_display::wanted() const {
  // Checking the parent stops the frame from reserving a column for a display that sits inside the
  // main text.
  if (!VConfig::instance().get_group_status_display() || GetParent() != frame) return {};
  return {layout_slot::left_second, 0, 0};
}

void quor_group_display::place(int x, int y, int width, int height) {
  if (GetParent() == frame) set_geometry(x, y, width, height);
}

// In the embedded layout the main text places it (placement mode 2), else the frame (mode 1).
void quor_group_display::apply_placement() {
  // The cast gives both branches the wxWindow* type; layouts 1 and 2 choose the frame.
  wxWindow* parent = left_layout() ? frame : static_cast<wxWindow*>(text_window->textctrl);
  if (GetParent() != parent) Reparent(parent);
}
