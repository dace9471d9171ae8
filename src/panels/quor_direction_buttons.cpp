/*
 * Stands in for the direction buttons. Each dirs tag and each finished drop is logged, and the
 * panel takes the right column's top slot while the buttons are enabled.
 */
#include "panels/quor_direction_buttons.h"

#include "config/vconfig.h"
#include "net/tag_router.h"
#include "panels/dirs_payload.h"
#include "panels/panel_names.h"

quor_direction_buttons::quor_direction_buttons(wxWindow* parent)
    : quor_placeholder_panel(parent, panel_names::direction_buttons, "quor_direction_buttons") {}

void quor_direction_buttons::attach(tag_router& tags, panel_services&) {
  tags.on("dirs", [this](const tag_data& tag) {
    dirs_payload dirs = parse_dirs_payload(tag.data, true);
    // Only a payload whose button state is not keep touches the buttons' enabled state.
    if (dirs.buttons != dirs_payload::keep) not_built("enable_all");
    if (dirs.has_exits) not_built("set_exits");
  });
}

void quor_direction_buttons::on_connection(connection_event event) {
  if (event == connection_event::dropped) not_built("enable_all");
}

layout_request quor_direction_buttons::wanted() const {
  if (!VConfig::instance().get_direction_button_enable()) return {};
  return {layout_slot::right_top, 0, 0};
}
