/*
 * Stands in for the hint buttons. The bclear tag and numbered b tags are logged, a new connection
 * and a finished drop each log their reset, and while enabled the panel takes the right_fill slot.
 */
#include "panels/quor_hint_buttons.h"

#include "config/vconfig.h"
#include "net/tag_router.h"
#include "panels/panel_names.h"

quor_hint_buttons::quor_hint_buttons(wxWindow* parent)
    : quor_placeholder_panel(parent, panel_names::hint_buttons, "quor_hint_buttons") {}

void quor_hint_buttons::attach(tag_router& tags, panel_services&) {
  tags.on("bclear", [this](const tag_data&) { not_built("blank_all"); });
  tags.on_numbered("b", [this](const tag_data&) { not_built("setup_button"); });
}

void quor_hint_buttons::on_connection(connection_event event) {
  // A fresh connection starts with no server-defined hints; a drop brings back "Connect" and "Quit".
  if (event == connection_event::connecting) not_built("blank_all");
  if (event == connection_event::dropped) not_built("set_disconnected_defaults");
}

layout_request quor_hint_buttons::wanted() const {
  if (!VConfig::instance().get_hint_button_enable()) return {};
  return {layout_slot::right_fill, 0, 0};
}
