/*
 * Connects the automap placeholder to the map tags and settings, and moves its window between
 * three parents. The constructor registers the panel with the main text window, sizes it from the
 * cell size and places it. apply_placement picks the frame, the main text control or the floating
 * frame from the settings, and wanted and place only lay the panel out while the frame is its
 * parent.
 */
#include "panels/quor_automap_display.h"

#include <algorithm>
#include <cstring>

#include "config/vconfig.h"
#include "display/quor_main_window.h"
#include "net/tag_router.h"
#include "panels/automap_geometry.h"
#include "panels/dirs_payload.h"
#include "panels/panel_names.h"
#include "panels/quor_automap_frame.h"

namespace {

VConfig& config() { return VConfig::instance(); }

// Layouts 1 and 2 dock the map in the frame's left column; any other layout puts a docked map
// inside the main text.
bool left_layout() { return config().get_current_layout() == 1 || config().get_current_layout() == 2; }

}  // namespace

quor_automap_display::quor_automap_display(wxWindow* frame, quor_main_window* text_window)
    : quor_placeholder_panel(frame, panel_names::automap, "quor_automap_display"),
      frame(frame),
      text_window(text_window),
      floating(new quor_automap_frame(frame)) {
  fit_to_cell_size();
  text_window->automap_display = this;
  apply_placement();
}

void quor_automap_display::attach(tag_router& tags, panel_services& services) {
  tags.on("map", [this](const tag_data&) { not_built("parse_map"); });
  tags.on("walkfail", [this](const tag_data&) { not_built("walkfail"); });
  tags.on("dirs", [this](const tag_data& tag) {
    if (parse_dirs_payload(tag.data, false).has_exits) not_built("set_exits");
  });
  tags.on("areaname", [this](const tag_data&) { not_built("set_area_name"); });
  tags.on("combat", [this](const tag_data&) { not_built("set_combat"); });
  tags.on("ncombat", [this](const tag_data&) { not_built("set_combat"); });
  services.automap_cell_step = [this](int) { not_built("step_cell_size"); };
}

void quor_automap_display::on_connection(connection_event event) {
  // Entering play and starting a drop both re-run placement, and a finished drop also resets the
  // map, so the two checks are independent rather than exclusive.
  if (event == connection_event::playing || event == connection_event::dropping) apply_placement();
  if (event == connection_event::dropped) not_built("reset");
}

void quor_automap_display::on_setting(const char* element, int) {
  if (!strcmp(element, "automap_size")) fit_to_cell_size();
  if (!strcmp(element, "automap_display") || !strcmp(element, "automap_docked") || !strcmp(element, "current_layout"))
    apply_placement();
}

layout_request quor_automap_display::wanted() const {
  if (!config().get_automap_display() || !config().get_automap_docked() || !left_layout()) return {};
  wxSize size = GetSize();
  return {layout_slot::left_first, size.GetWidth(), size.GetHeight()};
}

void quor_automap_display::place(int x, int y, int width, int height) {
  // A map that is floating or inside the main text is not the frame's child, so the frame's layout
  // must not move it.
  if (GetParent() == frame) set_geometry(x, y, width, height);
}

// The panel's size follows its cell size, so the layout keeps the map's place.
void quor_automap_display::fit_to_cell_size() {
  automap_geometry g = automap_geometry_for(config().get_automap_size());
  SetSize(g.panel_width, g.panel_height);
}

void quor_automap_display::apply_placement() {
  bool shown = config().get_automap_display() != 0;
  wxWindow* parent = frame;
  if (!config().get_automap_docked())
    parent = floating;
  else if (!left_layout())
    parent = text_window->textctrl;
  if (GetParent() != parent) Reparent(parent);
  if (parent == floating) {
    wxSize size = GetSize();
    Move(0, 0);
    // The floating frame's client area takes the panel's size, but never less than 1 by 1, so a
    // zero-sized panel still gives the frame a client area.
    floating->SetClientSize(std::max(size.GetWidth(), 1), std::max(size.GetHeight(), 1));
    floating->Show(shown);
    if (shown) floating->Refresh();
  } else {
    floating->Hide();
  }
}
