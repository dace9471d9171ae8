// The displays that output redirection moves received text between: the main text, the popup
// windows and the channel window.
#pragma once

#include "display/text_output.h"

// A text display as output redirection uses it: the main text or a popup window's display.
class redirect_display {
 public:
  virtual ~redirect_display() = default;
  virtual text_output& output() = 0;
  // Text is collected without redrawing until resume_updates, which redraws once.
  virtual void suspend_updates() = 0;
  virtual void resume_updates() = 0;
  virtual void clear_display() = 0;
  virtual int get_scroll_position() = 0;
  virtual void set_scroll_position(int position) = 0;
  // The view moves to the newest text.
  virtual void view_end() = 0;
  virtual void start_color_flash(const char* arguments) = 0;
};

// The popup windows, found by name.
class popup_display_finder {
 public:
  virtual ~popup_display_finder() = default;
  // The display of the popup window of that name, or null when there is none.
  virtual redirect_display* find_display(const char* name) = 0;
};

// The channel window as channel diversion uses it.
class channel_divert_target {
 public:
  virtual ~channel_divert_target() = default;
  virtual void set_divert_channel(const char* name) = 0;
  virtual void clear_divert_channel() = 0;
  // Where diverted channel text goes.
  virtual text_output& channel_output() = 0;
};
