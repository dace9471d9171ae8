#include "panels/quor_group_display.h"

#include "config/vconfig.h"
#include "net/tag_router.h"
#include "panels/panel_names.h"

quor_group_display::quor_group_display(wxWindow* parent)
    : quor_placeholder_panel(parent, panel_names::group_display, "quor_group_display") {}

void quor_group_display::attach(tag_router& tags, panel_services&) {
  tags.on("group", [this](const tag_data&) { not_built("parse_update_line"); });
}

void quor_group_display::on_connection(connection_event event) {
  if (event == connection_event::dropping) not_built("reset");
}

// The left layouts keep its column free while it is on.
layout_request quor_group_display::wanted() const {
  if (!VConfig::instance().get_group_status_display()) return {};
  return {layout_slot::left_second, 0, 0};
}
