#include "panels/quor_channel_window.h"

#include "panels/panel_names.h"

quor_channel_window::quor_channel_window(wxWindow* parent)
    : quor_placeholder_panel(parent, panel_names::channel_window, "quor_channel_window") {}

void quor_channel_window::attach(tag_router&, panel_services& services) {
  services.channel_following = [] { return true; };
  services.channel_follow_end = [this] { not_built("current_follow_end"); };
  services.channel_reset_selection = [this] { not_built("current_reset_selection"); };
  services.clear_channel_windows = [this] { not_built("clear_all_channels"); };
}
