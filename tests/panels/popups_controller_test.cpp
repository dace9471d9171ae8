// The popups' controller without the toolkit: windows, buttons and the "&Popups" menu in memory.
#include "panels/popups/popups_controller.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "config/vconfig.h"
#include "net/tag_router.h"
#include "panels/panel_keys.h"
#include "support/popup_window_double.h"
#include "support/text_doubles.h"

namespace {

// Popup double whose redirected text goes to a null output; these tests look only at window state.
class memory_popup : public popup_window_double {
 public:
  redirect_display& display() override { return shown_text; }
  null_text_output out;
  plain_redirect_display shown_text{out};
};

// View double: it makes memory_popup windows and keeps a raw pointer to each by name while the
// controller owns the window, and it records the menu's labels and check marks.
class memory_popups : public popups_view {
 public:
  std::unique_ptr<popup_window_view> make_window(const popup_definition& definition) override {
    auto made = std::make_unique<memory_popup>();
    windows[definition.name] = made.get();
    return made;
  }
  int char_width() override { return 7; }
  int line_height() override { return 14; }
  void screen_size(int* width, int* height) override {
    *width = 1024;
    *height = 768;
  }
  void focus_main() override { focus_returns++; }
  // Lets a test act as if the frame had no menu bar.
  bool has_menu() override { return menu_exists; }
  // Keeps the labels in order and the check state of check items, and counts rebuilds so a test
  // can tell a rebuild from a single check change.
  void rebuild_menu(const std::vector<menu_item>& items) override {
    menu.clear();
    for (const menu_item& item : items) {
      menu.push_back(item.label);
      if (item.kind == menu_item::check) checks[item.id] = item.checked;
    }
    rebuilds++;
  }
  void check_menu_item(int id, bool checked) override { checks[id] = checked; }

  std::map<std::string, memory_popup*> windows;
  bool menu_exists = true;
  std::vector<std::string> menu;
  std::map<int, bool> checks;
  int rebuilds = 0;
  int focus_returns = 0;
};

// Every window here is 40 by 10 with command score.
std::string definition(const std::string& name, const std::string& options = "") {
  return name + "\nTitle of " + name + "\n40 10\nscore\n" + options;
}

class PopupsController : public ::testing::Test {
 protected:
  // The services and view are set up before attach, which hands the controller the router,
  // services, config and keys in one context.
  void SetUp() override {
    config.setup_default_config("Tester");
    // Echoed commands get an "echo:" prefix so tests can tell them apart.
    services.send_command = [this](const char* line, bool echo) { sent.push_back((echo ? "echo:" : "") + std::string(line)); };
    services.connected = [this] { return connected; };
    services.plain_connection = [this] { return plain; };
    controller.set_view(&view);
    panel_context context{tags, services, config, keys};
    controller.attach(context);
  }
  // Sent as a window_create tag so the controller's own handler makes the window.
  void create(const std::string& payload) { tags.route({"window_create", payload.c_str(), (int)payload.size()}); }
  memory_popup& window(const char* name) { return *view.windows.at(name); }
  // Stores the setting and tells the controller, as the frame does.
  void set_display(int value) {
    config.set_popup_display(value);
    controller.on_setting(setting_id::popup_display, value);
  }

  VConfig config{std::string()};
  tag_router tags;
  panel_services services;
  panel_keys keys;
  memory_popups view;
  popups_controller controller;
  std::vector<std::string> sent;
  bool connected = true;
  bool plain = false;
};

// The bar asks for a 46-high fill slot at the bottom. Buttons go newest first: map at 604, who one
// 39-pixel button plus a 4-pixel gap further on; menu-only spells gets none.
TEST_F(PopupsController, TheBarPlacesTheNewestButtonFirstAndHidesWhenSwitchedOff) {
  EXPECT_EQ(services.popups->find_display("who"), nullptr);
  create(definition("who"));
  create(definition("map"));
  create(definition("spells", "menuonly"));
  EXPECT_NE(services.popups->find_display("who"), nullptr);
  EXPECT_EQ(controller.wanted().slot, layout_slot::bottom_bar_fill);
  EXPECT_EQ(controller.wanted().height, 46);
  controller.place(600, 500, 300, 46);
  EXPECT_EQ(window("map").button_at.x, 604);
  EXPECT_EQ(window("who").button_at.x, 604 + 39 + 4);
  EXPECT_EQ(window("who").button_at.width, 39);
  EXPECT_TRUE(window("who").button_shown);
  EXPECT_FALSE(window("spells").button_shown);

  // Switching the bar off hides every button and gives up its slot.
  set_display(0);
  EXPECT_FALSE(window("who").button_shown);
  EXPECT_EQ(controller.wanted().slot, layout_slot::none);
  // A popup made while the bar is off keeps its button off the screen.
  create(definition("help"));
  EXPECT_FALSE(window("help").button_shown);
  // Switching back on shows help's button only once place runs again.
  set_display(1);
  controller.place(600, 500, 300, 46);
  EXPECT_TRUE(window("help").button_shown);

  // A flash reaches only windows with a button, while both font changes reach every window,
  // menu-only spells included.
  controller.flash();
  controller.on_button_font();
  controller.on_text_font();
  EXPECT_EQ(window("who").flashes, 1);
  EXPECT_EQ(window("spells").flashes, 0);
  EXPECT_EQ(window("spells").refreshes, 1);
  EXPECT_EQ(window("spells").font_changes, 1);
}

TEST_F(PopupsController, CtrlDigitsTogglePopupsWhileConnected) {
  create(definition("who"));
  create(definition("map"));
  create(definition("spells", "menuonly"));
  // Digits index the popup order map, who, spells. '1' opens and later closes map, '3' opens
  // spells; '2' while not connected does nothing, and '4' and '0' name positions that do not
  // exist. Each press still reports itself handled.
  struct case_row {
    key_chord key;
    bool connected;
    const char* popup;
    bool shown_after;
  } cases[] = {
      {{'1', false}, true, "map", true},
      {{'3', false}, true, "spells", true},
      {{'1', false}, true, "map", false},
      {{'2', false}, false, "who", false},
      {{'4', false}, true, "who", false},
      {{'0', false}, true, "who", false},
  };
  for (const case_row& c : cases) {
    connected = c.connected;
    EXPECT_TRUE(keys.press(c.key)) << (char)c.key.code;
    EXPECT_EQ(window(c.popup).shown, c.shown_after) << (char)c.key.code;
  }
  EXPECT_EQ(sent, (std::vector<std::string>{"vclwindow open map", "score", "vclwindow open spells", "score",
                                            "vclwindow close map"}));
  EXPECT_STREQ(keys.name_of({'0', false}), "popups.toggle_10");
  EXPECT_STREQ(keys.name_of({'1', false}), "popups.toggle_1");

  // The tenth popup is Ctrl+0's: the bar's newest first, then the menu-only ones.
  for (int i = 0; i < 8; i++) create(definition("extra" + std::to_string(i)));
  keys.press({'0', false});
  EXPECT_TRUE(window("who").shown);
  EXPECT_EQ(window("who").button_state, 1);
}

TEST_F(PopupsController, CtrlShift8SwitchesTheBar) {
  ASSERT_STREQ(keys.name_of({'8', true}), "popups.switch");
  // Each press flips the stored display setting, 1 to 0 and 0 to 1.
  for (int before : {1, 0}) {
    config.set_popup_display(before);
    EXPECT_TRUE(keys.press({'8', true}));
    EXPECT_EQ(config.get_popup_display(), !before);
  }
}

TEST_F(PopupsController, TheMenuIsMadeAgainOnlyWhenItsItemsChange) {
  // With no popups the menu has one item whose label follows the connection: a plain connection
  // gives "Game servers only".
  controller.on_connection(connection_event::connected);
  EXPECT_EQ(view.menu, std::vector<std::string>{"Not Connected"});
  plain = true;
  controller.on_connection(connection_event::dropped);
  EXPECT_EQ(view.menu, std::vector<std::string>{"Game servers only"});
  plain = false;

  create(definition("who"));
  EXPECT_EQ(view.menu, (std::vector<std::string>{"who", "", "&Reset Window Positions"}));
  int rebuilds = view.rebuilds;
  // Opening marks the item; the menu stays.
  controller.menu_chosen(popup_menu_ids::first_popup);
  EXPECT_TRUE(window("who").shown);
  EXPECT_TRUE(view.checks[popup_menu_ids::first_popup]);
  EXPECT_EQ(view.rebuilds, rebuilds);
  // The bar button closes it and clears the check through check_menu_item alone.
  controller.button_pressed("who");
  EXPECT_FALSE(window("who").shown);
  EXPECT_FALSE(view.checks[popup_menu_ids::first_popup]);
  // The placeholder id opens nothing.
  controller.menu_chosen(popup_menu_ids::not_connected);
  EXPECT_FALSE(window("who").shown);

  // Without a menu bar nothing is remembered as shown: the first menu gets every item.
  view.menu_exists = false;
  create(definition("map"));
  view.menu_exists = true;
  controller.on_connection(connection_event::connected);
  EXPECT_EQ(view.menu, (std::vector<std::string>{"map", "who", "", "&Reset Window Positions"}));
}

// window_moved stores the place at once; Reset puts it back at 48 in both the config and the
// window.
TEST_F(PopupsController, PlacesAreKeptAcrossADropAndAtExit) {
  create(definition("who"));
  controller.button_pressed("who");
  window("who").move(300, 200);
  controller.window_moved("who");
  EXPECT_EQ(config.get_popup_geometry("who").x, 300);
  controller.menu_chosen(popup_menu_ids::reset);
  EXPECT_EQ(config.get_popup_geometry("who").x, 48);
  EXPECT_EQ(window("who").at.x, 48);

  window("who").move(500, 100);
  // Dropping stores places before it destroys the windows, so x 500 survives.
  controller.on_connection(connection_event::dropping);
  EXPECT_EQ(services.popups->find_display("who"), nullptr);
  EXPECT_EQ(config.get_popup_geometry("who").x, 500);
  // The server defines it again after the next login; it comes back where it was.
  create(definition("who"));
  EXPECT_EQ(window("who").at.x, 500);
  window("who").move(700, 120);
  controller.closing();
  EXPECT_EQ(config.get_popup_geometry("who").y, 120);

  // The earlier toggle and the close request each return focus to the main window, hence at least
  // two.
  controller.close_requested("who");
  EXPECT_GE(view.focus_returns, 2);
}

}  // namespace
