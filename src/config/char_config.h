// One game character's settings and the popup window positions kept with them. The settings'
// names, defaults and checks are the rows of settings_table_rows.def.
#pragma once

#include <string>
#include <vector>

#include "config/automation_rules.h"

// Where a popup window was and how large it was, by the popup's name.
struct popup_geometry {
  static const int max_name_length = 99;
  // Records kept per character.
  static const int max_records = 256;
  std::string name;
  int x = 48;
  int y = 48;
  // The text size from the popup's tag; kept in memory only.
  int columns = 0;
  int rows = 0;
  int width = 0;
  int height = 0;
};

struct char_config {
  // One field per row of the settings table, with its default.
#define SETTING_TEXT(name) std::string name;
#define SETTING_NUMBER(name, default_value, ...) int name = default_value;
#include "config/settings_table_rows.def"
  // Where the player left the map's own window. Written only once it has been kept, so a file
  // from before saves unchanged.
  bool automap_window_kept = false;
  int automap_window_x = 0;
  int automap_window_y = 0;
  // Newest first; the order has no meaning.
  std::vector<popup_geometry> popup_window_list;
  // The player's aliases, triggers and timers for this character.
  automation_rules automation;
};

// The fonts a fresh record starts with: those in use when it is made.
struct config_fonts {
  std::string text_font;
  int text_font_size = 8;
  std::string button_font;
  int button_font_size = 6;
};

// A record holding every default; the fonts from those in use.
char_config make_fresh_char_config(const config_fonts& fonts);
