// What a panel is given when it joins the frame. A panel keeps what it needs from here instead of
// reaching for process-wide objects, so its controller runs in a plain unit test.
#pragma once

class tag_router;
class VConfig;
class panel_keys;
struct panel_services;

struct panel_context {
  // The server's tags the panel consumes.
  tag_router& tags;
  // What the panels offer one another and the frame.
  panel_services& services;
  // The settings in use; a change made here reaches every panel and the frame.
  VConfig& settings;
  // The command line's Ctrl keys that act on the panel.
  panel_keys& keys;
};
