// Which panels a plain-mode connection shows. The game's own panels mean nothing to another
// server, so there they stay hidden until that server sends one of their tags.
#pragma once

#include <set>
#include <string>

// The status display and bar (with the sky bar), group display, automap, channel strip,
// popup buttons, hint and direction buttons.
bool panel_is_game_only(const char* panel_name);

class plain_mode_panels {
 public:
  // A tag the panel registered arrived; true when it is the panel's first since the connect.
  bool tag_arrived(const char* panel_name);
  // A new connection: no tag heard yet.
  void forget_tags() { heard.clear(); }
  bool shown(const char* panel_name, bool plain) const;

 private:
  std::set<std::string> heard;
};
