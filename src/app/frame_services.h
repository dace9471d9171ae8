// What only the toolkit frame can do for the coordinator: its title, layout, bell, menus,
// audio output and the end of the program.
#pragma once

#include "config/setting_id.h"

class frame_services {
 public:
  virtual ~frame_services() = default;
  virtual void set_title(const char* title) = 0;
  // Places every panel again and repaints the frame.
  virtual void relayout() = 0;
  virtual void ring_bell() = 0;
  virtual void system_shutdown_handler() = 0;
  // Replaces an existing "&Vote" menu with one built from the stored entries.
  virtual void rebuild_vote_menu() = 0;
  // Whether the menu bar has a "&Vote" menu.
  virtual bool has_vote_menu() = 0;
  // "Bigger Font" and "Smaller Font": the text font one point larger or smaller.
  virtual void step_text_font_size(int delta) = 0;
  // Starts or stops the audio output; false when it could not be started.
  virtual bool switch_audio_output(bool on) = 0;
  // A setter stored a value: its menu mark follows, and a theme setting switches the theme.
  virtual void setting_changed(setting_id id, int value) = 0;
  // The sound switch was stored: its menu mark follows.
  virtual void system_audio_changed(int value) = 0;
  // Every menu mark from the settings in use (a new character, or the settings reset).
  virtual void refresh_menu_marks() = 0;
};
