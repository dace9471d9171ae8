// The main frame's menu bar as data: every menu, item, id, kind and the setting behind each
// mark. The toolkit frame builds its bar from this table, and the marks are computed here from
// the settings table's menu column, so both are tested without a display.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "config/settings_access.h"
#include "config/settings_table.h"

class VConfig;

enum class menu_kind { normal, check, radio, separator, submenu_begin, submenu_end };

struct menu_entry {
  menu_kind kind;
  const char* label;
  int id;
  // The character setting behind a check or radio mark (null for none): a check item's is the
  // row naming it in its menu column, a radio item's is given here with its value.
  const setting_row* setting;
  // For a radio item: the setting's value that marks it.
  int value;
  // The installation's sound switch rather than a character setting.
  bool system_audio;
};

struct menu_spec {
  const char* title;
  std::vector<menu_entry> entries;
};

namespace menu_ids {
const int connect = 6000, disconnect = 6001, save_logfile = 6002, save_and_quit = 6003, clear_scrollback = 6005;
const int enable_sounds = 6033, default_preferences = 6034, default_colors = 6059, automation = 6200;
const int bigger_font = 6064, smaller_font = 6065, change_font = 6066, change_button_font = 6067;
const int automap = 6068, docked_map = 6069, big_map = 6070, medium_map = 6071, small_map = 6072;
const int increase_map = 6073, decrease_map = 6074;
const int keyboard_shortcuts = 6075, basic_commands = 6076, more_commands = 6077, about = 6092;
const int online_maps = 6082, web_site = 6078, not_connected = 6127;
// The client's own items, outside the Popups menu's 6111-6128.
const int find_in_scrollback = 6004, session_log = 6132, connect_world = 6133;
// The Accessibility menu: 6320-6349.
const int screen_reader = 6320, reader_speech = 6321, reader_unfocused = 6322, reader_interrupt = 6323;
const int muted_lines = 6324, reader_view = 6325, reader_status = 6326, reader_exits = 6327, reader_stop = 6328;
const int reader_channels = 6329;
const int reader_first = 6320, reader_last = 6349;
}  // namespace menu_ids

// The titles other code finds menus by. Each menu's mnemonic is its own: with two alike, the
// toolkit's Alt+letter alternates between them instead of opening one.
extern const char popups_menu_title[];
extern const char vote_menu_title[];

// File, Preferences, Themes, Popups, Maps, Online Info, Accessibility, Help (the Vote menu is built from the
// stored entries and added only when it has some).
const std::vector<menu_spec>& main_menu_spec();

// The entry of that id, or null.
const menu_entry* find_menu_entry(int id);

struct menu_mark {
  int id;
  bool checked;
};

// The marks the settings call for, from the settings table: every check item, and the one radio
// item of each group whose value is the setting's (none when no item has it, so the group keeps
// its old mark), then the sound switch's.
std::vector<menu_mark> menu_marks(const VConfig& config);
// Only the items of that setting.
std::vector<menu_mark> menu_marks(const settings_access& settings, setting_id id);
// The "Enable Sounds" item's mark.
std::vector<menu_mark> system_audio_marks(bool on);

// The map size items are usable exactly while the automap is shown.
bool is_map_size_item(int id);

// The game panel an entry switches or sizes (null: the entry means something with any server).
const char* game_panel_of_menu_entry(int id);

struct menu_entry_state {
  int id;
  bool enabled;
  std::string label;
};

// Every game panel's entry: usable while its panel may show (a plain-mode connection withholds
// it until its tag arrives), then the map sizes only while the automap is shown; a withheld
// panel's entry says it is for game servers only.
std::vector<menu_entry_state> game_entry_states(const std::function<bool(const char* panel)>& panel_allowed,
                                                bool automap_shown);
