/*
 * Game-only panels stay hidden on a plain connection until tag_arrived records one of their tags;
 * the heard set lasts until forget_tags clears it.
 */
#include "app/plain_mode_panels.h"

#include <cstring>

#include "panels/panel_names.h"

bool panel_is_game_only(const char* panel_name) {
  static const char* const game_only[] = {
      panel_names::status_display, panel_names::status_bar,     panel_names::group_display,
      panel_names::automap,        panel_names::channel_window, panel_names::popup_buttons,
      panel_names::hint_buttons,   panel_names::direction_buttons,
  };
  // Names match by text, so any copy of a panel name counts.
  for (const char* name : game_only)
    if (!strcmp(name, panel_name)) return true;
  return false;
}

// insert's second is false for a name already heard.
bool plain_mode_panels::tag_arrived(const char* panel_name) { return heard.insert(panel_name).second; }

bool plain_mode_panels::shown(const char* panel_name, bool plain) const {
  return !plain || !panel_is_game_only(panel_name) || heard.count(panel_name) > 0;
}
