/*
 * Tests config_cmd_process, which takes a line of a panel name and an action (enable, disable, or
 * for some panels flash). It turns the line into set_setting and flash_panel calls on a
 * config_command_host. The fake host keeps a real value only for automap_display, records each
 * write under its settings-table element name, and records each flash under its panel name. Each
 * table row also checks what is logged, through log_capture, for unknown panels, actions a panel
 * does not take, and empty or null lines.
 */
#include "app/config_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/settings_table.h"
#include "support/log_capture.h"

namespace {

// Settings by field, recorded under their file element names; flashes by panel name.
class fake_config_host : public config_command_host {
 public:
  // Only automap_display has a stored value. Every other field reads as 0.
  int get_setting(int char_config::*field) override { return field == &char_config::automap_display ? automap : 0; }
  void set_setting(int char_config::*field, int value) override {
    if (field == &char_config::automap_display) automap = value;
    // The element name comes from find_setting, so "automap enable" records as
    // "automap_display=1".
    calls.push_back(std::string(find_setting(field)->element) + "=" + std::to_string(value));
  }
  void flash_panel(const char* name) override { calls.push_back(std::string("flash ") + name); }

  std::vector<std::string> calls;
  int automap = 0;
};

struct config_case {
  const char* line;
  int automap_before;
  std::vector<std::string> calls;
  const char* log;  // "" when nothing is logged
};

// For automap, enable and disable write only when the value changes, and flash first turns the
// panel on if it is off. Panel names and actions match in any case. A bare panel name, even with
// trailing spaces or a tab, does nothing and logs nothing.
TEST(config_commands, Table) {
  const config_case cases[] = {
      {"automap enable", 0, {"automap_display=1"}, ""},
      {"automap enable", 1, {}, ""},
      {"automap disable", 1, {"automap_display=0"}, ""},
      {"automap disable", 0, {}, ""},
      {"automap flash", 0, {"automap_display=1", "flash main automap"}, ""},
      {"automap flash", 1, {"flash main automap"}, ""},
      {"AUTOMAP FLASH", 1, {"flash main automap"}, ""},
      {"automap blink", 1, {}, "Error in quor_mw::parse_cmd_automap(), bad command 'blink'.\n"},
      {"hint_buttons enable", 0, {"hint_button_enable=1"}, ""},
      {"hint_buttons disable", 0, {"hint_button_enable=0"}, ""},
      {"hint_buttons flash", 0, {"hint_button_enable=1", "flash hint buttons"}, ""},
      {"fkey_buttons enable", 0, {"fkey_button_display=1"}, ""},
      {"fkey_buttons disable", 0, {"fkey_button_display=0"}, ""},
      {"fkey_buttons flash", 0, {}, "Error in quor_mw::parse_cmd_fkey_buttons(), bad command 'flash'.\n"},
      {"status_bar flash", 0, {"hpbar_enable=1", "flash main status display"}, ""},
      {"status_bar disable", 0, {"hpbar_enable=0"}, ""},
      {"status_bar", 0, {}, ""},
      {"status_bar   \t", 0, {}, ""},
      {"popup_buttons enable", 0, {"popup_display=1"}, ""},
      {"popup_buttons flash", 0, {"popup_display=1", "flash popup buttons"}, ""},
      {"popup_buttons off", 0, {}, "Error in quor_mw::parse_cmd_popup_display(), bad command 'off'.\n"},
      {"main_window flash", 0, {"flash main text window"}, ""},
      {"main_window enable", 0, {}, "Error in quor_mw::parse_cmd_main_display(), bad command 'enable'.\n"},
      {"input_window flash", 0, {"flash main input window"}, ""},
      {"input_window disable", 0, {}, "Error in quor_mw::parse_cmd_input_window(), bad command 'disable'.\n"},
      {"direction_buttons enable", 0, {"direction_button_enable=1"}, ""},
      {"direction_buttons flash", 0, {}, "Error in quor_mw::parse_cmd_direction_buttons(), bad command 'flash'.\n"},
      {"exp_bar enable", 0, {"exp_display=1"}, ""},
      {"exp_bar disable", 0, {"exp_display=0"}, ""},
      {"exp_bar flashy", 0, {}, "Error in quor_mw::parse_cmd_exp_bar(), bad command 'flashy'.\n"},
      {"exp_barx enable", 0, {}, "Warning in quor_mw::config_cmd_process() - got unknown command 'exp_barx enable'.\n"},
      {"", 0, {}, "Warning in quor_mw::config_cmd_process() - got null string?\n"},
  };
  for (const config_case& c : cases) {
    fake_config_host host;
    host.automap = c.automap_before;
    // A fresh capture for each row, so log.text() holds only what that one line logged.
    log_capture log;
    config_cmd_process(c.line, host);
    EXPECT_EQ(host.calls, c.calls) << "line '" << c.line << "'";
    if (*c.log)
      EXPECT_TRUE(log.contains(c.log)) << "line '" << c.line << "' logged: " << log.text();
    else
      EXPECT_EQ(log.text(), "") << "line '" << c.line << "'";
  }
}

// A null line logs the same warning as an empty one. A 20000-character action is rejected, and the
// whole log stays under 2000 bytes.
TEST(config_commands, NullAndHugeLines) {
  fake_config_host host;
  log_capture log;
  config_cmd_process(nullptr, host);
  EXPECT_TRUE(log.contains("got null string?"));
  std::string huge = "automap " + std::string(20000, 'z');
  config_cmd_process(huge.c_str(), host);
  EXPECT_TRUE(host.calls.empty());
  EXPECT_TRUE(log.contains("bad command 'zzz"));
  EXPECT_LT(log.text().size(), 2000u);
}

}  // namespace
