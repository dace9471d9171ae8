#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "app/menu_bar_spec.h"
#include "config/vconfig.h"

namespace {

class menu_marks_test : public ::testing::Test {
 protected:
  void SetUp() override {
    char_config record;
    record.name = "Marks";
    config.select_char_config(config.add(record)->name.c_str());
  }
  // The marks as "id:0/1", in menu order.
  std::vector<std::string> marks(const char* element) {
    std::vector<std::string> out;
    for (const menu_mark& m : menu_marks(config, find_setting(element)->id))
      out.push_back(std::to_string(m.id) + ":" + (m.checked ? "1" : "0"));
    return out;
  }
  VConfig config{std::string()};
};

TEST_F(menu_marks_test, EachSettingMarksItsItems) {
  struct row {
    int char_config::*field;
    int value;
    const char* element;
    std::vector<std::string> expected;
  };
  const row rows[] = {
      {&char_config::current_layout, 1, "current_layout", {"6007:1"}},
      // Off, Vertical and Horizontal carry the ids 6018, 6020 and 6019.
      {&char_config::group_status_display, 2, "group_status_display", {"6019:1"}},
      {&char_config::group_status_display, 0, "group_status_display", {"6018:1"}},
      {&char_config::status_bar, 0, "status_bar", {"6013:0"}},
      {&char_config::current_theme, 50, "current_theme", {"6047:1"}},
      // A theme code without an item marks nothing: the group keeps its old mark.
      {&char_config::current_theme, 5, "current_theme", {}},
      {&char_config::current_background_theme, 90, "current_background_theme", {"6043:1"}},
      {&char_config::theme_bg_setting, 4, "theme_bg_setting", {"6058:1"}},
      {&char_config::font_colors_setting, 1, "font_colors_setting", {"6063:1"}},
      {&char_config::automap_docked, 0, "automap_docked", {"6069:0"}},
      {&char_config::compact_mode, 1, "compact_mode", {"6032:1"}},
      // Settings without a menu item have no marks.
      {&char_config::input_height, 60, "input_height", {}},
  };
  for (const row& r : rows) {
    config.set_setting(r.field, r.value);
    EXPECT_EQ(marks(r.element), r.expected) << r.element << "=" << r.value;
  }
  config.SetSystemAudio(0);
  std::vector<std::string> sound;
  for (const menu_mark& m : menu_marks(config))
    if (m.id == menu_ids::enable_sounds) sound.push_back(std::to_string(m.id) + ":" + (m.checked ? "1" : "0"));
  EXPECT_EQ(sound, std::vector<std::string>{"6033:0"});
}

TEST_F(menu_marks_test, AllMarksCoverEveryCheckItemAndOneRadioPerGroup) {
  std::vector<menu_mark> all = menu_marks(config);
  int checks = 0, radio_groups_marked = 0;
  for (const menu_spec& menu : main_menu_spec())
    for (const menu_entry& e : menu.entries) checks += e.kind == menu_kind::check;
  for (const menu_mark& m : all) {
    const menu_entry* e = find_menu_entry(m.id);
    ASSERT_NE(e, nullptr);
    if (e->kind == menu_kind::radio) {
      EXPECT_TRUE(m.checked);
      radio_groups_marked++;
    }
  }
  // Layout, group display, button colours, background colours, styles and font colours.
  EXPECT_EQ(radio_groups_marked, 6);
  EXPECT_EQ((int)all.size(), checks + 6);
}

// The table's menu column and the menu bar name the same items: a check item's setting is the
// row that names it, and each row's marks follow its value.
TEST_F(menu_marks_test, EachRowsMenuColumnMarksItsItems) {
  for (const menu_spec& menu : main_menu_spec())
    for (const menu_entry& e : menu.entries) {
      if (e.kind == menu_kind::check && !e.system_audio) {
        ASSERT_NE(e.setting, nullptr) << e.label;
        EXPECT_EQ(e.setting->menu.kind, menu_mark_kind::check) << e.label;
        EXPECT_EQ(e.setting->menu.item, e.id) << e.label;
      }
      if (e.kind == menu_kind::radio) {
        ASSERT_NE(e.setting, nullptr) << e.label;
        EXPECT_EQ(e.setting->menu.kind, menu_mark_kind::radio) << e.label;
      }
    }
  for (const setting_row& row : settings_table()) {
    if (row.menu.kind == menu_mark_kind::none) {
      EXPECT_TRUE(marks(row.element).empty()) << row.element;
      continue;
    }
    if (row.menu.kind == menu_mark_kind::check) {
      const menu_entry* e = find_menu_entry(row.menu.item);
      ASSERT_NE(e, nullptr) << row.element;
      EXPECT_EQ(e->kind, menu_kind::check) << row.element;
      const std::string item = std::to_string(row.menu.item);
      for (int value : {0, 1}) {
        config.set(row.id, value);
        EXPECT_EQ(marks(row.element), std::vector<std::string>{item + ":" + std::to_string(value)}) << row.element;
      }
      continue;
    }
    // A radio group: each item marked alone at its own value.
    int items = 0;
    for (const menu_spec& menu : main_menu_spec())
      for (const menu_entry& e : menu.entries) {
        if (e.kind != menu_kind::radio || e.setting != &row) continue;
        items++;
        config.set(row.id, e.value);
        EXPECT_EQ(marks(row.element), std::vector<std::string>{std::to_string(e.id) + ":1"}) << row.element;
      }
    EXPECT_GE(items, 2) << row.element;
  }
}

TEST(menu_spec, MapSizeItemsAndLookups) {
  for (int id : {6070, 6071, 6072, 6073, 6074}) EXPECT_TRUE(is_map_size_item(id)) << id;
  for (int id : {6068, 6069, 6075}) EXPECT_FALSE(is_map_size_item(id)) << id;
  ASSERT_NE(find_menu_entry(6033), nullptr);
  EXPECT_TRUE(find_menu_entry(6033)->system_audio);
  EXPECT_EQ(find_menu_entry(5999), nullptr);
}

// The game panels' entries: all usable with the game's server (the map sizes as the automap
// shows); in plain mode those of a withheld panel disabled and labelled so, the rest untouched.
TEST(game_entry_states, WithheldPanelsEntriesSayTheyAreForGameServersOnly) {
  auto by_id = [](const std::vector<menu_entry_state>& states, int id) {
    for (const menu_entry_state& s : states)
      if (s.id == id) return s;
    return menu_entry_state{0, false, "missing"};
  };
  std::vector<menu_entry_state> game = game_entry_states([](const char*) { return true; }, false);
  for (const menu_entry_state& s : game) {
    EXPECT_EQ(s.label, find_menu_entry(s.id)->label) << s.id;
    EXPECT_EQ(s.enabled, !is_map_size_item(s.id)) << s.id;
  }
  EXPECT_TRUE(by_id(game_entry_states([](const char*) { return true; }, true), menu_ids::big_map).enabled);

  // Plain mode, the status bar's tag heard: only its entries stay as they were.
  std::vector<menu_entry_state> plain =
      game_entry_states([](const char* panel) { return std::string(panel) == "main status bar"; }, true);
  struct row {
    int id;
    bool enabled;
    const char* label;
  };
  const row rows[] = {
      {6013, true, "&Status Bar"},
      {6014, true, "S&ky Bar"},
      {6015, false, "HP Bar (game servers only)"},
      {6018, false, "Off (game servers only)"},
      {6009, false, "&Popup Buttons (game servers only)"},
      {menu_ids::automap, false, "&Automap (game servers only)"},
      {menu_ids::big_map, false, "Big Map (game servers only)"},
  };
  for (const row& r : rows) {
    menu_entry_state s = by_id(plain, r.id);
    EXPECT_EQ(s.enabled, r.enabled) << r.id;
    EXPECT_EQ(s.label, r.label) << r.id;
  }
  // Entries that mean something with any server are not among them.
  for (int id : {6012, 6024, 6025, menu_ids::online_maps, menu_ids::connect})
    EXPECT_EQ(by_id(plain, id).id, 0) << id;
}

// The letter after a single '&', lower case; 0 for a label without one.
char mnemonic(const char* label) {
  for (const char* p = label; *p; p++) {
    if (*p != '&') continue;
    if (p[1] == '&') {
      p++;
      continue;
    }
    return (char)tolower((unsigned char)p[1]);
  }
  return 0;
}

// Two alike in one menu (or on the bar) and Alt+letter only alternates between them.
void expect_unique_mnemonics(const std::vector<std::string>& labels, const std::string& where) {
  std::map<char, std::string> seen;
  for (const std::string& label : labels) {
    char letter = mnemonic(label.c_str());
    if (!letter) continue;
    auto [it, fresh] = seen.emplace(letter, label);
    EXPECT_TRUE(fresh) << where << ": \"" << label << "\" and \"" << it->second << "\" share '" << letter << "'";
  }
}

TEST(menu_spec, EveryMenuAndEveryItemHasItsOwnMnemonic) {
  std::vector<std::string> titles;
  for (const menu_spec& menu : main_menu_spec()) {
    titles.push_back(menu.title);
    // The open menus, innermost last: a submenu's items are a menu of their own.
    std::vector<std::vector<std::string>> open(1);
    for (const menu_entry& e : menu.entries) {
      if (e.kind == menu_kind::submenu_end) {
        expect_unique_mnemonics(open.back(), menu.title + std::string(" submenu"));
        open.pop_back();
        continue;
      }
      if (e.kind != menu_kind::separator) open.back().push_back(e.label);
      if (e.kind == menu_kind::submenu_begin) open.emplace_back();
    }
    ASSERT_EQ(open.size(), 1u) << menu.title;
    expect_unique_mnemonics(open.back(), menu.title);
  }
  titles.push_back(vote_menu_title);
  ASSERT_EQ(mnemonic("Pre&ferences"), 'f');
  ASSERT_EQ(mnemonic("Fish && &Chips"), 'c');
  expect_unique_mnemonics(titles, "menu bar");
  EXPECT_NE(std::find(titles.begin(), titles.end(), std::string(popups_menu_title)), titles.end());
}

}  // namespace
