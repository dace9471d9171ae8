/*
 * Stands in for the popup button bar. window_create tags, toggle requests and a finished drop are
 * logged, and while popups are on the bar asks for a bottom slot 46 pixels high that fills the
 * width.
 */
#include "panels/quor_popup_manager.h"

#include "config/vconfig.h"
#include "net/tag_router.h"
#include "panels/panel_names.h"

quor_popup_manager::quor_popup_manager(wxWindow* parent)
    : quor_placeholder_panel(parent, panel_names::popup_buttons, "quor_popup_manager") {}

// No popup window exists yet, so "divert" and "append" find none.
void quor_popup_manager::attach(tag_router& tags, panel_services& services) {
  tags.on("window_create", [this](const tag_data&) { not_built("create_window"); });
  services.toggle_popup = [this](int) { not_built("toggle_by_position"); };
}

void quor_popup_manager::on_connection(connection_event event) {
  if (event == connection_event::dropped) not_built("save_and_close_all");
}

layout_request quor_popup_manager::wanted() const {
  if (!VConfig::instance().get_popup_display()) return {};
  return {layout_slot::bottom_bar_fill, 0, 46};
}
