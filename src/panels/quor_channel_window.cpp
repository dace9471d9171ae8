/*
 * Stands in for the channel window. It answers the channel services with log lines, always reports
 * that it is following, and claims a channel strip height only while a character plays and the
 * window is enabled.
 */
#include "panels/quor_channel_window.h"

#include "config/vconfig.h"
#include "panels/panel_names.h"

quor_channel_window::quor_channel_window(wxWindow* parent)
    : quor_placeholder_panel(parent, panel_names::channel_window, "quor_channel_window") {}

void quor_channel_window::attach(tag_router&, panel_services& services) {
  services.channel_following = [] { return true; };
  services.channel_follow_end = [this] { not_built("current_follow_end"); };
  services.channel_reset_selection = [this] { not_built("current_reset_selection"); };
  services.clear_channel_windows = [this] { not_built("clear_all_channels"); };
}

void quor_channel_window::on_connection(connection_event event) {
  // Only playing and dropping change the flag; every other event leaves it as it was.
  if (event == connection_event::playing) playing = true;
  if (event == connection_event::dropping) playing = false;
}

// Only while a character plays: the strip takes its share of the main column's height.
layout_request quor_channel_window::wanted() const {
  const VConfig& c = VConfig::instance();
  if (!playing || !c.get_channel_window_enable()) return {};
  return {layout_slot::channel_strip, 0, c.get_channel_window_height()};
}
