// One interface for every panel of the main frame. The frame keeps a list of them and loops
// over it for tags, keys, connection events, settings, flashes and layout; it never names a
// panel. Adding a panel: its toolkit-free model, its window, and one line in the panel list.
#pragma once

#include "config/setting_id.h"
#include "panels/panel_context.h"
#include "panels/panel_services.h"

enum class connection_event {
  // A connect attempt begins.
  connecting,
  // The login line is on its way.
  connected,
  // The server's "login" tag: a character is playing.
  playing,
  // A drop, before its message is shown: back to the disconnected look.
  dropping,
  // A drop, after its message: reconnect controls.
  dropped,
};

// Where the layout puts a panel; each place has its own rule in the frame's layout.
enum class layout_slot {
  none,
  // The right column: the direction buttons at its top, the hint buttons below.
  right_top,
  right_fill,
  // The left column of the left layouts: the docked automap first, the group display below it.
  left_first,
  left_second,
  // Along the bottom edge: the function-key bar, then the popup button bar to the right edge.
  bottom_bar_fixed,
  bottom_bar_fill,
  // The main column, from the bottom up.
  status_bar,
  input,
  status_display,
  main_text,
  // The top of the main column, while playing.
  channel_strip,
};

struct layout_request {
  layout_slot slot = layout_slot::none;
  int width = 0;
  // For the channel strip: a percentage of the main column's height.
  int height = 0;
};

class panel {
 public:
  virtual ~panel() = default;
  // The window name; config commands and flashes find a panel by it.
  virtual const char* name() const = 0;
  // Registers the tags the panel consumes, the services it offers and the keys that act on it,
  // and keeps what else of the context it needs.
  virtual void attach(panel_context& context) { (void)context; }
  virtual void on_connection(connection_event event) { (void)event; }
  // A setter stored a character setting's new value.
  virtual void on_setting(setting_id id, int value) {
    (void)id;
    (void)value;
  }
  virtual void flash() {}
  // The text font or the button fonts changed: a panel that draws text takes the new ones.
  virtual void on_text_font() {}
  virtual void on_button_font() {}
  // The space the panel wants now; none while it is hidden.
  virtual layout_request wanted() const { return {}; }
  // The layout's decision; a panel that got no place is hidden.
  virtual void place(int x, int y, int width, int height) {
    (void)x;
    (void)y;
    (void)width;
    (void)height;
  }
  virtual void hide() {}
};
