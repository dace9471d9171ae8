/*
 * Builds the main menu bar's table once and answers questions about it: which entry has an id,
 * which menu marks a setting calls for, and which entries belong to game-only panels. Each menu is
 * a flat list of entries, with submenu_begin and submenu_end markers around submenus. Check and
 * radio entries carry a pointer to their setting row, which is how marks are matched to settings.
 * main_menu_spec builds the table on first use and every other function walks it, so an entry
 * added in build_spec is seen by all of them.
 */
#include "app/menu_bar_spec.h"

#include "config/vconfig.h"
#include "panels/panel_names.h"

const char popups_menu_title[] = "P&opups";
const char vote_menu_title[] = "&Vote";

namespace {

using s = setting_id;

// The helpers fill menu_entry in field order: kind, label, id, setting row, radio value, and the
// sound flag, which only the sounds entry sets.
menu_entry item(const char* label, int id) { return {menu_kind::normal, label, id, nullptr, 0, false}; }
// The setting whose row names the item in its menu column.
menu_entry check(const char* label, int id) {
  // The row is found from the item's id. The check marks themselves come from each row's own menu
  // item in add_marks_of.
  return {menu_kind::check, label, id, find_setting_of_menu_item(id), 0, false};
}
menu_entry radio(const char* label, int id, setting_id setting, int value) {
  // A radio entry points at its row and keeps the value it stands for; add_marks_of marks the
  // entry whose value equals the setting's.
  return {menu_kind::radio, label, id, &setting_of(setting), value, false};
}
menu_entry separator() { return {menu_kind::separator, "", 0, nullptr, 0, false}; }
menu_entry submenu(const char* label) { return {menu_kind::submenu_begin, label, 0, nullptr, 0, false}; }
menu_entry end_submenu() { return {menu_kind::submenu_end, "", 0, nullptr, 0, false}; }

// The nine colour themes in menu order, with their setting codes.
const char* const theme_labels[] = {"Red", "Brown", "Yellow", "YGreen", "Green", "Cyan", "Blue", "Purple", "Grey"};
// Parallel to theme_labels: index i gives both the label and the stored code, so the two arrays
// must keep the same length and order.
const int theme_codes[] = {2, 40, 0, 50, 60, 70, 1, 80, 90};

void add_themes(std::vector<menu_entry>& entries, const char* title, int first_id, setting_id setting) {
  entries.push_back(submenu(title));
  // Ids run up from first_id in label order: Button Colors take 6044 to 6052 and Background Colors
  // 6035 to 6043, each group tied to its own setting.
  for (int i = 0; i < 9; i++) entries.push_back(radio(theme_labels[i], first_id + i, setting, theme_codes[i]));
  entries.push_back(end_submenu());
}

std::vector<menu_spec> build_spec() {
  std::vector<menu_spec> bar;
  bar.push_back({"&File",
                 {item("&Connect", 6000), item("Connect to a &World...", menu_ids::connect_world),
                  item("&Disconnect", 6001), separator(), item("&Save Logfile", 6002),
                  check("Session Lo&g", menu_ids::session_log), separator(),
                  item("&Find in Scrollback...\tCtrl+F", menu_ids::find_in_scrollback), item("C&lear Scrollback", 6005),
                  separator(), item("Save and &Quit", 6003)}});
  menu_entry sounds = check("Enable Sounds", menu_ids::enable_sounds);
  // The flag marks this entry as the sound switch. Its mark comes from system_audio_marks rather
  // than from a settings row.
  sounds.system_audio = true;
  bar.push_back({"&Preferences",
                 {submenu("Layout"), radio("Embedded", 6006, s::current_layout, 0),
                  radio("Left Top", 6007, s::current_layout, 1), radio("Left Bottom", 6008, s::current_layout, 2),
                  end_submenu(), separator(), submenu("Group Display"),
                  radio("Off", 6018, s::group_status_display, 0), radio("Vertical", 6020, s::group_status_display, 1),
                  radio("Horizontal", 6019, s::group_status_display, 2),
                  check("Bar Invert", 6021), end_submenu(),
                  check("&Status Bar", 6013), check("S&ky Bar", 6014),
                  check("HP Bar", 6015), check("Enemy HP Bar", 6017),
                  check("E&xp Bar", 6016),
                  check("Show Colo&r Flash Events", 6024), separator(),
                  check("Tabbed &Channel Window", 6022),
                  check("D&uplicate Channel Sends in Main Window", 6023), separator(),
                  check("&Popup Buttons", 6009),
                  check("&Function Key Buttons", 6012),
                  check("&Direction Buttons", 6011),
                  check("&Hint Buttons", 6010), separator(),
                  check("Select &Last Command", 6025),
                  check("&Enable Local Echo", 6027),
                  check("Command Separator", 6026),
                  check("Move Using &Number Pad", 6028), separator(),
                  check("Main Scrollbar", 6029),
                  check("Locking Scrollback", 6030),
                  check("Enable URL Linking", 6031), separator(), sounds, separator(),
                  item("Use Default Preferences", menu_ids::default_preferences), separator(),
                  item("&Aliases, Triggers and Timers...", menu_ids::automation)}});
  menu_spec themes{"&Themes", {}};
  add_themes(themes.entries, "Button Colors", 6044, s::current_theme);
  add_themes(themes.entries, "Background Colors", 6035, s::current_background_theme);
  themes.entries.push_back(submenu("Background Styles"));
  const char* styles[] = {"None", "Solid", "Maze1", "Maze2", "Maze3", "Bubbles"};
  // The codes are not in menu order: Maze3 stores 5 and Bubbles stores 4, while the ids run 6053
  // to 6058 in label order.
  const int style_codes[] = {0, 1, 2, 3, 5, 4};
  for (int i = 0; i < 6; i++)
    themes.entries.push_back(radio(styles[i], 6053 + i, s::theme_bg_setting, style_codes[i]));
  themes.entries.push_back(end_submenu());
  themes.entries.push_back(item("Default Color/Background", menu_ids::default_colors));
  themes.entries.push_back(submenu("Font Colors"));
  // Ids and values differ in order: Bright is the last item (6063) but stores 1, matching the word
  // order write_font_colors_message uses.
  themes.entries.push_back(radio("Default", 6060, s::font_colors_setting, 0));
  themes.entries.push_back(radio("ZMud Font Colors", 6061, s::font_colors_setting, 2));
  themes.entries.push_back(radio("GMud Font Colors", 6062, s::font_colors_setting, 3));
  themes.entries.push_back(radio("Bright Font Colors", 6063, s::font_colors_setting, 1));
  themes.entries.push_back(end_submenu());
  // Each entry is copied from the initializer list. These items come after the Font Colors
  // submenu's end marker, so they sit at the Themes menu's top level.
  for (const menu_entry& e : {item("Bigger Font", 6064), item("Smaller Font", 6065),
                              check("Compact Font", 6032), separator(),
                              item("Change &Font", 6066), item("Change &Button Font", 6067)})
    themes.entries.push_back(e);
  bar.push_back(themes);
  // The Popups menu starts with this single item, under the exported popups_menu_title.
  menu_entry not_connected = item("Not Connected", menu_ids::not_connected);
  bar.push_back({popups_menu_title, {not_connected}});
  // Online Maps uses 6082, the same id as the Online Info menu's Maps item, so find_web_link gives
  // both the same page.
  bar.push_back({"&Maps",
                 {item("&Online Maps", 6082), separator(), check("&Automap", 6068),
                  check("Docked Map", 6069), separator(), item("Big Map", 6070),
                  item("Medium Map", 6071), item("Small Map", 6072), separator(), item("Increase Map Size", 6073),
                  item("Decrease Map Size", 6074)}});
  bar.push_back({"Online &Info",
                 {item("Vandrel &Web Site", 6078), item("Player &Forums", 6079), item("&Help Search", 6081),
                  separator(), item("&Maps", 6082), item("&Quests", 6085), item("S&pells and Skills", 6084),
                  item("&Shops and Stores", 6083), separator(), item("Game &Rules", 6087),
                  item("All &Commands", 6088), item("S&ocials", 6089), item("F.&A.Q.", 6090), separator(),
                  item("Rece&nt Changes", 6091)}});
  // The review keys are the command line's own (the mode takes them only while on), so their
  // items name them without binding them.
  bar.push_back({"Acc&essibility",
                 {check("Screen &Reader Mode\tCtrl+Shift+R", menu_ids::screen_reader),
                  check("Speak Through Speech &Dispatcher", menu_ids::reader_speech),
                  check("Speak While &Unfocused", menu_ids::reader_unfocused),
                  check("Stop Speech When Sending a &Command", menu_ids::reader_interrupt),
                  separator(), item("&Muted Lines...", menu_ids::muted_lines), separator(),
                  item("Go to the &Text View (F6)", menu_ids::reader_view),
                  item("Speak &Status (Alt+S)", menu_ids::reader_status),
                  item("Speak &Exits (Alt+X)", menu_ids::reader_exits),
                  item("Speak C&hannel Messages (Alt+C)", menu_ids::reader_channels),
                  item("Sto&p Speech (Alt+Q)", menu_ids::reader_stop)}});
  bar.push_back({"&Help",
                 {item("&Keyboard Shortcuts", 6075), item("&Basic Commands", 6076), item("&More Commands", 6077),
                  separator(), item("&About", 6092)}});
  return bar;
}

}  // namespace

const std::vector<menu_spec>& main_menu_spec() {
  // Built on the first call and kept for the program's lifetime. Function-local static
  // initialisation runs the build once, even with concurrent callers, and the returned reference
  // stays valid.
  static const std::vector<menu_spec> spec = build_spec();
  return spec;
}

const menu_entry* find_menu_entry(int id) {
  // Menus are searched in bar order, so for 6082 the Maps menu's "Online Maps" entry is returned,
  // not the Online Info one. Separators never match, and an id with no entry gives nullptr.
  for (const menu_spec& menu : main_menu_spec())
    for (const menu_entry& e : menu.entries)
      if (e.id == id && e.kind != menu_kind::separator) return &e;
  return nullptr;
}

namespace {

// The marks the row's menu column calls for at that value.
void add_marks_of(const setting_row& row, int value, std::vector<menu_mark>& marks) {
  // A check row yields exactly one mark, on for any non-zero value, so 2 ticks the item just as 1
  // does.
  if (row.menu.kind == menu_mark_kind::check) {
    marks.push_back({row.menu.item, value != 0});
    return;
  }
  if (row.menu.kind != menu_mark_kind::radio) return;
  // A radio row marks each radio entry that points at this row and stores this value. A value no
  // entry stores, such as a theme code outside theme_codes, yields no mark. Rows of other kinds
  // add nothing.
  for (const menu_spec& menu : main_menu_spec())
    for (const menu_entry& e : menu.entries)
      if (e.kind == menu_kind::radio && e.setting == &row && e.value == value) marks.push_back({e.id, true});
}

}  // namespace

// Marks for every row in the settings table, plus the sound switch's mark from the system audio
// setting.
std::vector<menu_mark> menu_marks(const VConfig& config) {
  std::vector<menu_mark> marks;
  for (const setting_row& row : settings_table()) add_marks_of(row, config.get(row.id), marks);
  for (const menu_mark& m : system_audio_marks(config.get_system_audio_enable() != 0)) marks.push_back(m);
  return marks;
}

// Only this one setting's marks, for a single changed value.
std::vector<menu_mark> menu_marks(const settings_access& settings, setting_id id) {
  std::vector<menu_mark> marks;
  add_marks_of(setting_of(id), settings.get(id), marks);
  return marks;
}

std::vector<menu_mark> system_audio_marks(bool on) { return {{menu_ids::enable_sounds, on}}; }

// Any id in the inclusive range counts, so the map size items must keep consecutive ids from
// big_map to decrease_map.
bool is_map_size_item(int id) { return id >= menu_ids::big_map && id <= menu_ids::decrease_map; }

const char* game_panel_of_menu_entry(int id) {
  struct entry_panel {
    int first, last;
    const char* panel;
  };
  // Preferences: group display, status bar and sky bar, the status display's bars, channel
  // window, popup, direction and hint buttons; Maps: the automap and its sizes.
  static const entry_panel table[] = {
      {6018, 6021, panel_names::group_display},    {6013, 6014, panel_names::status_bar},
      {6015, 6017, panel_names::status_display},   {6022, 6023, panel_names::channel_window},
      {6009, 6009, panel_names::popup_buttons},    {6010, 6010, panel_names::hint_buttons},
      {6011, 6011, panel_names::direction_buttons}, {menu_ids::automap, menu_ids::decrease_map, panel_names::automap},
  };
  // The first matching range wins. 6016 (Exp Bar) lies inside 6015 to 6017 and so belongs to the
  // status display. An id outside every range gives nullptr.
  for (const entry_panel& e : table)
    if (id >= e.first && id <= e.last) return e.panel;
  return nullptr;
}

std::vector<menu_entry_state> game_entry_states(const std::function<bool(const char*)>& panel_allowed,
                                                bool automap_shown) {
  std::vector<menu_entry_state> states;
  for (const menu_spec& menu : main_menu_spec())
    for (const menu_entry& e : menu.entries) {
      // Separators are skipped before the lookup; an entry with no game panel adds no state.
      const char* panel = e.kind == menu_kind::separator ? nullptr : game_panel_of_menu_entry(e.id);
      if (!panel) continue;
      // panel_allowed is called once per matching entry, not once per panel.
      bool allowed = panel_allowed(panel);
      std::string label = e.label;
      // A withheld entry is disabled and labelled: "HP Bar" becomes "HP Bar (game servers only)".
      // A map size item is also disabled while the automap is hidden, even when its panel is
      // allowed.
      if (!allowed) label += " (game servers only)";
      states.push_back({e.id, allowed && (!is_map_size_item(e.id) || automap_shown), label});
    }
  return states;
}
