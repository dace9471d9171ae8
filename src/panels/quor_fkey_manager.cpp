/*
 * Stands in for the function-key bar. Numbered bf tags and entering or leaving play are logged,
 * and the bar asks for a fixed bottom slot while it is shown.
 */
#include "panels/quor_fkey_manager.h"

#include "config/vconfig.h"
#include "net/tag_router.h"
#include "panels/panel_names.h"

quor_fkey_manager::quor_fkey_manager(wxWindow* parent)
    : quor_placeholder_panel(parent, panel_names::fkey_buttons, "quor_fkey_manager") {}

void quor_fkey_manager::attach(tag_router& tags, panel_services&) {
  tags.on_numbered("bf", [this](const tag_data&) { not_built("setup_button"); });
}

void quor_fkey_manager::on_connection(connection_event event) {
  if (event == connection_event::playing || event == connection_event::dropping) not_built("set_label_shown");
}

// Eight buttons of 46 pixels with 10 pixels less for the last gap.
layout_request quor_fkey_manager::wanted() const {
  if (!VConfig::instance().get_fkey_button_display()) return {};
  // 46 * 8 - 10 gives a bar 358 pixels wide and 46 high.
  return {layout_slot::bottom_bar_fixed, 46 * 8 - 10, 46};
}
