/*
 * Stands in for the status bar. Sky and icon tags and ping answers are logged, entering play logs
 * showing the bar and its sky bar, and dropping logs a reset. While enabled, it asks for a status
 * bar slot 21 pixels high.
 */
#include "panels/quor_status_bar.h"

#include "config/vconfig.h"
#include "net/tag_router.h"
#include "panels/panel_names.h"

quor_status_bar::quor_status_bar(wxWindow* parent)
    : quor_placeholder_panel(parent, panel_names::status_bar, "quor_status_bar") {}

void quor_status_bar::attach(tag_router& tags, panel_services&) {
  tags.on("skystate", [this](const tag_data&) { not_built("update_sky_display"); });
  tags.on("icons", [this](const tag_data&) { not_built("set_icon_flags"); });
  tags.on_ping_answer([this](int) { not_built("add_ping_sample"); });
}

void quor_status_bar::on_connection(connection_event event) {
  if (event == connection_event::playing) {
    not_built("show");
    not_built("show_sky_bar");
  }
  if (event == connection_event::dropping) not_built("reset");
}

layout_request quor_status_bar::wanted() const {
  if (!VConfig::instance().get_status_bar()) return {};
  return {layout_slot::status_bar, 0, 21};
}
