#include "panels/popups/popup_set.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/vconfig.h"
#include "net/tag_dispatcher.h"
#include "support/log_capture.h"
#include "support/popup_window_double.h"
#include "support/temp_dir.h"
#include "support/text_doubles.h"

namespace {

// Window double that is also its own redirect display, so text diverted to a popup lands in its
// text_collector and suspend and resume show as one flag.
class fake_window : public popup_window_double, public redirect_display {
 public:
  explicit fake_window(const popup_definition& d) : definition(d) {}
  redirect_display& display() override { return *this; }
  text_output& output() override { return text; }
  void suspend_updates() override { suspended = true; }
  void resume_updates() override { suspended = false; }
  // Clearing empties the collected text, which is why a divert keeps only the text sent after it.
  void clear_display() override { text.received.clear(); }
  int get_scroll_position() override { return 0; }
  void set_scroll_position(int) override {}
  void view_end() override {}
  void start_color_flash(const char*) override {}

  // Copy of the definition the set built this window from.
  popup_definition definition;
  bool suspended = false;
  text_collector text;
};

class fake_host : public popup_host {
 public:
  // Every window the set makes is a fake_window, which is what lets the fixture's window()
  // downcast.
  std::unique_ptr<popup_window_view> make_window(const popup_definition& d) override {
    return std::make_unique<fake_window>(d);
  }
  // These two sizes turn columns and rows into the pixel sizes expected below, e.g. 40 columns
  // give 40 * 7 = 280.
  int char_width() override { return 7; }
  int line_height() override { return 14; }
  // Commands are kept in order so tests can compare the whole sequence, empty lines included.
  void send_command(const char* line) override { sent.push_back(line); }
  void screen_size(int* w, int* h) override {
    *w = screen_width;
    *h = screen_height;
  }
  void menu_changed() override { menu_changes++; }
  void bar_changed() override { bar_changes++; }
  void focus_main() override { focus_returns++; }
  std::vector<std::string> sent;
  int screen_width = 1024, screen_height = 768;
  int menu_changes = 0, bar_changes = 0, focus_returns = 0;
};

// Builds a payload in the order name, title, size, command, options; definition("who") gives
// "who\nTitle of who\n40 10\nscore\n".
std::string definition(const std::string& name, const std::string& size = "40 10", const std::string& options = "",
                       const std::string& command = "score") {
  return name + "\nTitle of " + name + "\n" + size + "\n" + command + "\n" + options;
}

class popup_set_test : public ::testing::Test {
 protected:
  popup_set_test() {
    debug_level = 3;
    config.setup_default_config("Tester");
  }
  // The payload goes in with its exact length, as a tag's data would.
  void create(const std::string& payload) { popups.create_window(payload.c_str(), (int)payload.size()); }
  // Assumes a window by that name exists; find returning null would be dereferenced here.
  fake_window& window(const char* name) { return *static_cast<fake_window*>(popups.find(name)->view.get()); }
  // Names in the set's popup order, which decides what toggle_by_position reaches.
  std::vector<std::string> order() const {
    std::vector<std::string> out;
    for (popup_set::popup* p : popups.popup_order()) out.push_back(p->definition.name);
    return out;
  }

  // Declared before popups so config and host are built first; popups is constructed with
  // references to both.
  VConfig config{std::string()};
  fake_host host;
  popup_set popups{host, config};
  log_capture log;
};

TEST(popup_definition, parses_the_five_lines_and_reports_each_missing_one) {
  struct parse_case {
    const char* what;
    std::string payload;
    popup_parse_result result;
    int columns, rows;
    bool noscroll, nowrap, menuonly;
  };
  // Each row gives the result expected when the payload stops early. Size numbers beyond int are
  // clamped to 2147483647 and -2147483647, a single number leaves rows at 0, and option words
  // match in either case, separated by tabs or several spaces, with unknown words ignored.
  const parse_case cases[] = {
      {"empty", "", popup_parse_result::no_name, 0, 0, false, false, false},
      {"name only", "who", popup_parse_result::no_name, 0, 0, false, false, false},
      {"no title", "who\nWho", popup_parse_result::no_title, 0, 0, false, false, false},
      {"no size", "who\nWho\n30 5", popup_parse_result::no_size, 30, 5, false, false, false},
      {"no command", "who\nWho\n30 5\nwho", popup_parse_result::no_command, 30, 5, false, false, false},
      {"no options line", "who\nWho\n30 5\nwho\n", popup_parse_result::ok, 30, 5, false, false, false},
      {"both options", "who\nWho\n30 5\nwho\nNOSCROLL nowrap", popup_parse_result::ok, 30, 5, true, true, false},
      {"menu only, odd words", "who\nWho\n30 5\nwho\n\tfoo menuonly  bar", popup_parse_result::ok, 30, 5, false, false,
       true},
      {"size 0 0", "who\nWho\n0 0\n\n", popup_parse_result::ok, 0, 0, false, false, false},
      {"one number", "who\nWho\n12\nwho\n", popup_parse_result::ok, 12, 0, false, false, false},
      {"huge numbers", "who\nWho\n99999999999 -99999999999\nwho\n", popup_parse_result::ok, 2147483647, -2147483647,
       false, false, false},
  };
  for (const parse_case& c : cases) {
    SCOPED_TRACE(c.what);
    popup_definition d;
    popup_parse_result result = parse_popup_definition(c.payload.c_str(), (int)c.payload.size(), d);
    EXPECT_EQ(c.result, result);
    if (result == popup_parse_result::ok) {
      EXPECT_EQ("who", d.name);
      EXPECT_EQ("Who", d.title);
      EXPECT_EQ(c.noscroll, d.noscroll);
      EXPECT_EQ(c.nowrap, d.nowrap);
      EXPECT_EQ(c.menuonly, d.menuonly);
    }
    // Columns and rows are compared only when parsing got past the size line.
    if (result == popup_parse_result::ok || result == popup_parse_result::no_command) {
      EXPECT_EQ(c.columns, d.columns);
      EXPECT_EQ(c.rows, d.rows);
    }
  }
}

// Each malformed payload must log its own reason and add no window; the last one differs only by
// lacking the newline after its command, and with it the window is made.
TEST_F(popup_set_test, malformed_definitions_log_their_message_and_make_nothing) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "no name.\n"}, {"a\n", "no title.\n"}, {"a\nA\n", "no size.\n"}, {"a\nA\n1 1\ncmd", "no command.\n"}};
  for (const auto& c : cases) {
    log.clear();
    create(c.first);
    EXPECT_TRUE(log.contains(std::string("Error in quor_popup_manager::create_window(), ") + c.second)) << c.first;
  }
  EXPECT_EQ(0, popups.count());
  create("a\nA\n1 1\ncmd\n");
  EXPECT_EQ(1, popups.count());
}

// The first definition wins: the window keeps 40 columns, 280 pixels, not the second one's 80.
TEST_F(popup_set_test, a_second_definition_of_a_name_is_ignored) {
  create(definition("who", "40 10"));
  create(definition("who", "80 50"));
  EXPECT_EQ(1, popups.count());
  EXPECT_EQ(40 * 7, window("who").at.width);
}

TEST_F(popup_set_test, size_comes_from_columns_and_rows_until_one_is_saved) {
  struct size_case {
    const char* size;
    int width, height;
  };
  // Width is columns * 7 and height rows * 14 + 7, with columns and rows held between 1 and 1000:
  // "0 0" and "-5 -5" give 7 by 21, "99999999 99999999" gives 7000 by 14007. A new window with no
  // saved record starts at x 48.
  const size_case cases[] = {
      {"40 10", 280, 147}, {"0 0", 7, 21}, {"-5 -5", 7, 21}, {"99999999 99999999", 7000, 14007}};
  int n = 0;
  for (const size_case& c : cases) {
    std::string name = "p" + std::to_string(n++);
    create(definition(name, c.size));
    EXPECT_EQ(c.width, window(name.c_str()).at.width) << c.size;
    EXPECT_EQ(c.height, window(name.c_str()).at.height) << c.size;
    EXPECT_EQ(48, window(name.c_str()).at.x);
  }
  popup_geometry saved;
  saved.name = "sheet";
  saved.x = 300;
  saved.y = 200;
  saved.width = 500;
  saved.height = 400;
  // A stored record overrides the text size: the 10 by 10 definition opens 500 wide at x 300.
  config.store_popup_geometry(saved);
  create(definition("sheet", "10 10"));
  EXPECT_EQ(500, window("sheet").at.width);
  EXPECT_EQ(300, window("sheet").at.x);
  // The tag's text size is kept with the record.
  EXPECT_EQ(10, config.get_popup_geometry("sheet").columns);
}

TEST_F(popup_set_test, toggling_tells_the_server_and_follows_the_popup_order) {
  create(definition("who", "40 10", "", "who"));
  create(definition("legend", "40 10", "menuonly", ""));
  create(definition("sheet", "40 10", "", "score"));
  // Created as who, legend, sheet, the order is sheet, who, legend: newest first, with the
  // menu-only legend after the bar popups and without a button.
  EXPECT_EQ((std::vector<std::string>{"sheet", "who", "legend"}), order());
  EXPECT_FALSE(window("legend").button_shown);
  EXPECT_TRUE(window("who").button_shown);
  popups.toggle_by_position(1);
  EXPECT_TRUE(window("sheet").shown);
  EXPECT_EQ(1, window("sheet").button_state);
  // Position 3 opens legend; 4 and 0 lie outside the three positions and do nothing, so only three
  // toggles send commands and return focus.
  popups.toggle_by_position(3);
  popups.toggle_by_position(4);
  popups.toggle_by_position(0);
  popups.toggle_by_position(1);
  EXPECT_FALSE(window("sheet").shown);
  EXPECT_EQ(0, window("sheet").button_state);
  // The command goes also when it is empty.
  EXPECT_EQ((std::vector<std::string>{"vclwindow open sheet", "score", "vclwindow open legend", "",
                                      "vclwindow close sheet"}),
            host.sent);
  EXPECT_EQ(3, host.focus_returns);
  // The close box closes only.
  popups.close(*popups.find("legend"));
  // Closing an already closed window sends nothing, so only one close is added, six commands in
  // all.
  popups.close(*popups.find("legend"));
  EXPECT_EQ("vclwindow close legend", host.sent.back());
  EXPECT_EQ(6u, host.sent.size());
}

TEST_F(popup_set_test, opening_moves_an_off_screen_window_back_to_48) {
  struct place_case {
    int x, y, want_x, want_y;
  };
  // The window is 280 wide, the screen 1024 by 768.
  const place_case cases[] = {{100, 100, 100, 100}, {2000, 100, 48, 100}, {1024 - 140, 100, 48, 100},
                              {1024 - 141, 100, 1024 - 141, 100}, {-139, 5, -139, 5}, {-140, 5, 48, 5},
                              {10, -1, 10, 48}, {10, 768 - 20, 10, 48}, {10, 768 - 21, 10, 768 - 21}};
  for (const place_case& c : cases) {
    // Each case starts with no windows so the record stored for "w" is read again when it is made.
    popups.destroy_all();
    popup_geometry g = config.get_popup_geometry("w");
    g.x = c.x;
    g.y = c.y;
    config.store_popup_geometry(g);
    create(definition("w"));
    // The edge check happens when the window is opened, not when it is made.
    popups.toggle_by_position(1);
    EXPECT_EQ(c.want_x, window("w").at.x) << c.x << "," << c.y;
    EXPECT_EQ(c.want_y, window("w").at.y) << c.x << "," << c.y;
  }
  EXPECT_TRUE(log.contains("Warning in quor_popup_button::toggle_state(), X value 2000 too near display edge 1024, resetting.\n"));
  EXPECT_TRUE(log.contains("Warning in quor_popup_button::toggle_state(), Y value -1 too near display edge 768, resetting.\n"));
}

TEST_F(popup_set_test, the_menu_lists_the_first_sixteen_newest_on_top) {
  EXPECT_EQ(popup_menu_ids::not_connected, popups.menu_items()[0].id);
  EXPECT_FALSE(popups.menu_items()[0].enabled);
  // Eighteen windows exceed sixteen menu entries, so two warnings are logged. Ids are 6110 plus
  // the creation number, w1 6111 and w16 6126, listed newest first, then a separator and item
  // 6128.
  for (int i = 1; i <= 18; i++) create(definition("w" + std::to_string(i)));
  EXPECT_EQ(2, log.count("quor_mw::add_popup_menu_item : too many popup windows!\n"));
  std::vector<menu_item> items = popups.menu_items();
  ASSERT_EQ(18u, items.size());
  EXPECT_EQ("w16", items[0].label);
  EXPECT_EQ(6126, items[0].id);
  EXPECT_EQ("w1", items[15].label);
  EXPECT_EQ(6111, items[15].id);
  EXPECT_EQ(menu_item::separator, items[16].kind);
  EXPECT_EQ(6128, items[17].id);
  // The seventeenth has no item but stands first in the bar: Control-1 and the button reach it.
  EXPECT_EQ("w18", order()[0]);
  // Position 2 is w17, second after the newest, w18, though neither has a menu item.
  popups.toggle_by_position(2);
  EXPECT_TRUE(window("w17").shown);
  popups.toggle_by_menu_id(6111);
  EXPECT_TRUE(window("w1").shown);
  EXPECT_TRUE(popups.menu_items()[15].checked);
  // With no windows the list falls back to the single placeholder, id 6127.
  popups.destroy_all();
  ASSERT_EQ(1u, popups.menu_items().size());
  EXPECT_EQ(6127, popups.menu_items()[0].id);
  // After a new login the ids start again.
  create(definition("again"));
  EXPECT_EQ(6111, popups.menu_items()[0].id);
}

// The empty menu tells the truth: no connection, or a server that sends no popups at all; a
// popup that does arrive lists as with the game.
TEST_F(popup_set_test, the_empty_menu_says_why_it_is_empty) {
  // The flag picks the placeholder's label: true gives "Not Connected", false "Game servers only",
  // with the same disabled id.
  EXPECT_EQ("Not Connected", popups.menu_items(true)[0].label);
  std::vector<menu_item> plain = popups.menu_items(false);
  ASSERT_EQ(1u, plain.size());
  EXPECT_EQ(popup_menu_ids::not_connected, plain[0].id);
  EXPECT_FALSE(plain[0].enabled);
  EXPECT_EQ("Game servers only", plain[0].label);
  create(definition("w"));
  EXPECT_EQ("w", popups.menu_items(false)[0].label);
}

// Only max_windows are kept; later definitions are dropped with a single "more than" log line, so
// the last name has no display while the first does.
TEST_F(popup_set_test, ten_thousand_definitions_keep_the_bound) {
  for (int i = 0; i < 10000; i++) create(definition("w" + std::to_string(i)));
  EXPECT_EQ(popup_set::max_windows, popups.count());
  EXPECT_EQ(1, log.count("more than"));
  EXPECT_EQ(nullptr, popups.find_display("w9999"));
  EXPECT_NE(nullptr, popups.find_display("w0"));
}

// A 6000-character name is cut to 400 in the set and to 99 in the saved record.
TEST_F(popup_set_test, long_names_are_cut_for_the_label_and_the_saved_record) {
  std::string name(6000, 'n');
  create(definition(name));
  ASSERT_EQ(1, popups.count());
  EXPECT_EQ(400u, popups.popup_order()[0]->definition.name.size());
  EXPECT_NE(nullptr, popups.find_display(std::string(400, 'n').c_str()));
  popups.save_window_positions();
  EXPECT_EQ(99u, config.current_char_cfg()->popup_window_list.front().name.size());
}

// After reset the window is back at x 48 with its text-size width of 280, and the stored width is
// cleared to 0.
TEST_F(popup_set_test, reset_puts_every_window_back_at_48_with_its_text_size) {
  create(definition("who", "40 10"));
  window("who").move(500, 600);
  window("who").set_client_size(10, 10);
  popups.save_window_positions();
  popups.reset_window_positions();
  EXPECT_EQ(48, window("who").at.x);
  EXPECT_EQ(280, window("who").at.width);
  EXPECT_EQ(0, config.get_popup_geometry("who").width);
}

// Two VConfig lifetimes share one temporary directory: the first moves and resizes a window, saves
// it through destroy_all and writes the file; the second loads it, and a new definition of the
// same name opens at the stored rectangle.
TEST(popup_geometry_restart, a_moved_window_comes_back_where_it_was_after_a_restart) {
  temp_dir dir;
  debug_level = 1;
  {
    VConfig config(dir.path());
    config.select_char_config("Tester");
    fake_host host;
    popup_set popups(host, config);
    std::string payload = definition("sheet");
    popups.create_window(payload.c_str(), (int)payload.size());
    fake_window& w = *static_cast<fake_window*>(popups.find("sheet")->view.get());
    w.move(321, 234);
    w.set_client_size(432, 345);
    // The disconnect saves and closes.
    popups.destroy_all();
    ASSERT_TRUE(config.save_system_config_file());
  }
  VConfig config(dir.path());
  config.load_system_config_file();
  fake_host host;
  popup_set popups(host, config);
  std::string payload = definition("sheet");
  popups.create_window(payload.c_str(), (int)payload.size());
  popup_rect at = popups.find("sheet")->view->geometry();
  EXPECT_EQ(321, at.x);
  EXPECT_EQ(234, at.y);
  EXPECT_EQ(432, at.width);
  EXPECT_EQ(345, at.height);
}

// A bar at (100, 500), 400 wide and 46 high, with 3 buttons: each square sits 4 pixels in, 39
// wide, and the next starts 43 further on; a bar 3 high still gives width 1.
TEST(popup_bar, buttons_are_squares_side_by_side) {
  std::vector<popup_rect> r = lay_out_popup_bar(100, 500, 400, 46, 3);
  ASSERT_EQ(3u, r.size());
  EXPECT_EQ(104, r[0].x);
  EXPECT_EQ(504, r[0].y);
  EXPECT_EQ(39, r[0].width);
  EXPECT_EQ(104 + 43 * 2, r[2].x);
  EXPECT_EQ(1, lay_out_popup_bar(0, 0, 10, 3, 1)[0].width);
}

// Dispatch host that does nothing, reports colour flash off and a ping of 0, enough for the
// dispatcher to run.
class quiet_host : public tag_dispatch_host {
 public:
  void character_login(const char*) override {}
  void set_login_state(int) override {}
  bool colorflash_enabled() override { return false; }
  long long ping_elapsed_ms() override { return 0; }
};

// The dispatch's redirection tags find the windows the definitions made.
TEST_F(popup_set_test, divert_replaces_and_append_adds_to_a_defined_window) {
  tag_router router;
  quiet_host dispatch_host;
  text_collector main_text;
  plain_redirect_display main(main_text);
  tag_dispatcher dispatcher(router, dispatch_host, main);
  // The dispatcher looks up divert and append names in this popup set.
  dispatcher.set_popup_finder(&popups);
  // window_create tags reach the set through the router, as they would from the server.
  router.on("window_create", [&](const tag_data& t) { popups.create_window(t.data, t.length); });
  auto tag = [&](const char* name, const std::string& data) {
    dispatcher.process_tagged_data(name, data.c_str(), (int)data.size());
  };
  auto text = [&](const char* t) { dispatcher.text_target().display_socket_data(t, (int)strlen(t)); };
  tag("window_create", definition("sheet"));
  tag("divert", "sheet");
  text("one\n");
  EXPECT_TRUE(window("sheet").suspended);
  tag("undivert", "");
  EXPECT_FALSE(window("sheet").suspended);
  // The second divert clears "one" before "two" arrives; append then adds "three" after it without
  // clearing.
  tag("divert", "sheet");
  text("two\n");
  tag("undivert", "");
  tag("append", "sheet");
  text("three\n");
  tag("unappend", "");
  text("main\n");
  EXPECT_EQ("two\nthree\n", window("sheet").text.received);
  EXPECT_EQ("main\n", main_text.received);
  // A name no window has: the apology, and the text stays in the main window.
  tag("append", "nosuch");
  text("after\n");
  EXPECT_EQ("main\n\nSorry, no popup window by that name has been defined.\n\nafter\n", main_text.received);
  // After a disconnect the names are gone.
  popups.destroy_all();
  dispatcher.reset_redirection();
  main_text.received.clear();
  tag("divert", "sheet");
  EXPECT_EQ("\nSorry, no popup window by that name has been defined.\n\n", main_text.received);
}

}  // namespace
