// The settings table and what is generated from it: the ids, the record's defaults, the file's
// leaves and their load checks, the setters and the status report.
#include "config/settings_table.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "config/char_config_xml.h"
#include "config/settings_access.h"
#include "config/vconfig.h"
#include "net/status_report.h"
#include "xml_test_support.h"

namespace {

// The leaves write_char_config produces for a record.
std::string written(const char_config& record) {
  string_writer writer;
  write_char_config(writer, record);
  return writer.written;
}

// Reads a file's single_config as a load does: over a fresh record, then the load checks.
char_config read_back(const std::string& text) {
  string_reader reader(text);
  char tag[100];
  char_config record;
  // read_tag returns 1 for the opening single_config. On anything else the children are skipped
  // and the record stays at its checked defaults.
  if (reader.read_tag(tag, sizeof tag) == 1) read_char_config_children(reader, &record);
  apply_load_checks(&record);
  return record;
}

TEST(SettingsTable, EachRowIsItsIdAndItsFieldByOneName) {
  // The table has one row for each id.
  ASSERT_EQ((int)settings_table().size(), setting_count);
  for (int i = 0; i < setting_count; i++) {
    const setting_row& row = settings_table()[(size_t)i];
    EXPECT_EQ((int)row.id, i) << row.element;
    // setting_of returns the row itself, not a copy.
    EXPECT_EQ(&setting_of(row.id), &row) << row.element;
    EXPECT_STREQ(setting_name(row.id), row.element);
    // The file's element names are found ignoring case.
    std::string upper = row.element;
    for (char& c : upper) c = (char)toupper((unsigned char)c);
    EXPECT_EQ(find_setting(upper.c_str()), &row) << row.element;
    // A row has a text member or a number member, never both, depending on its type.
    EXPECT_EQ(row.text != nullptr, row.type == setting_type::text) << row.element;
    EXPECT_EQ(row.number != nullptr, row.type != setting_type::text) << row.element;
    if (row.number) {
      // Number rows can also be found by their member pointer.
      EXPECT_EQ(find_setting(row.number), &row) << row.element;
    }
    // Only on_off rows use the lowest_bit check, and every on_off row does.
    EXPECT_EQ(row.type == setting_type::on_off, row.check == config_check::lowest_bit) << row.element;
  }
  // automap_window_x is a member of char_config that has no row, so it is found neither by name
  // nor by member.
  EXPECT_EQ(find_setting("automap_window_x"), nullptr);
  EXPECT_EQ(find_setting(&char_config::automap_window_x), nullptr);
  EXPECT_STREQ(setting_name(setting_id::group_status_display), "group_status_display");
}

TEST(SettingsTable, AFreshRecordAndTheAccessorsHoldEachRowsDefault) {
  // With an empty directory and no selected record, get returns 0 for every id.
  VConfig config{std::string()};
  for (const setting_row& row : settings_table()) EXPECT_EQ(config.get(row.id), 0) << row.element << " without a record";
  char_config fresh;
  fresh.name = "Fresh";
  // add returns the stored record, which is then selected by its name.
  config.select_char_config(config.add(fresh)->name.c_str());
  for (const setting_row& row : settings_table()) {
    if (row.text) {
      EXPECT_EQ(char_config().*row.text, "") << row.element;
      // Text rows read as 0 through get.
      EXPECT_EQ(config.get(row.id), 0) << row.element;
      continue;
    }
    EXPECT_EQ(char_config().*row.number, row.default_value) << row.element;
    EXPECT_EQ(config.get(row.id), row.default_value) << row.element;
  }
  // Defaults a loaded file keeps as they are.
  char_config checked;
  // Every default already passes its load check unchanged.
  apply_load_checks(&checked);
  for (const setting_row& row : settings_table()) {
    if (row.number) {
      EXPECT_EQ(checked.*row.number, row.default_value) << row.element;
    }
  }
}

// The leaves of a default record, byte for byte as every earlier version wrote them.
TEST(SettingsTable, ADefaultRecordIsWrittenAsBefore) {
  char_config record;
  // The name and fonts are set; every other field keeps its default.
  record.name = "Fixture";
  record.font = "Mono 9";
  record.button_font = "Sans 7";
  EXPECT_EQ(written(record), read_whole_file(VANDREL_FIXTURES "/char_config_defaults.cfg"));
}

TEST(SettingsTable, EveryRowIsWrittenInTableOrderAndReadBack) {
  size_t last = 0;
  const std::string defaults = written(char_config());
  for (const setting_row& row : settings_table()) {
    // Each leaf once, after the one of the row before it.
    size_t at = defaults.find(std::string("<") + row.element + ">");
    ASSERT_NE(at, std::string::npos) << row.element;
    EXPECT_GT(at, last) << row.element;
    // Searching again from one byte past the match finds no second leaf of the same name.
    EXPECT_EQ(defaults.find(std::string("<") + row.element + ">", at + 1), std::string::npos) << row.element;
    last = at;

    // That row alone away from its default, yet within its load check.
    char_config record;
    std::string leaf;
    if (row.text) {
      // The text has characters that must be escaped, and the leaf checked below is their escaped
      // form.
      record.*row.text = "a <b> & c";
      leaf = std::string("<") + row.element + ">a &lt;b&gt; &amp; c</" + row.element + ">";
    } else {
      // On an on_off row, 1 - default flips 0 and 1. On a range-checked row, default + 1 past high
      // falls back to low; a row with default 5 and high 5 would be written as its low.
      int value = row.default_value + 1;
      if (row.check == config_check::lowest_bit) value = 1 - row.default_value;
      if ((row.check == config_check::replace_outside || row.check == config_check::clamp) && value > row.high)
        value = row.low;
      record.*row.number = value;
      leaf = std::string("<") + row.element + ">" + std::to_string(value) + "</" + row.element + ">";
    }
    std::string text = written(record);
    EXPECT_NE(text.find(leaf), std::string::npos) << row.element;
    // Every field read back equals what was written, so the change touched only its own row.
    char_config back = read_back(text);
    for (const setting_row& other : settings_table()) {
      if (other.text)
        EXPECT_EQ(back.*other.text, record.*other.text) << row.element << " changed, " << other.element << " read";
      else
        EXPECT_EQ(back.*other.number, record.*other.number) << row.element << " changed, " << other.element << " read";
    }
  }
}

TEST(SettingsTable, LoadChecksFollowTheRows) {
  struct load_case {
    const char* element;
    const char* in_file;
    int loaded;
  };
  // Each case pairs a value in the file with the value after the checks. For example, font_size
  // keeps 2 and 150 but turns 1 and 151 into 10. keypad_walking keeps only the lowest bit (3 gives
  // 1, 2 gives 0). current_layout moves -4 to 0 and 9 to 2.
  const load_case cases[] = {
      {"font_size", "1", 10},          {"font_size", "2", 2},
      {"font_size", "150", 150},       {"font_size", "151", 10},
      {"button_font_size", "-7", -7},  {"keypad_walking", "3", 1},
      {"keypad_walking", "2", 0},      {"screen_reader", "-1", 1},
      {"group_status_display", "3", 0}, {"group_status_display", "-1", 0},
      {"current_layout", "-4", 0},     {"current_layout", "9", 2},
      {"current_theme", "999", 999},   {"font_colors_setting", "4", 0},
      {"theme_bg_setting", "6", 3},    {"automap_size", "0", 11},
      {"automap_size", "400", 400},    {"input_height", "23", 48},
      {"input_height", "801", 48},     {"channel_window_height", "81", 25},
      {"channel_window_height", "10", 10},
  };
  for (const load_case& c : cases) {
    const setting_row* row = find_setting(c.element);
    ASSERT_NE(row, nullptr) << c.element;
    // Each case is a single leaf inside single_config, read over a fresh record.
    char_config back = read_back(std::string("<single_config><") + c.element + ">" + c.in_file + "</" + c.element +
                                 "></single_config>");
    EXPECT_EQ(back.*row->number, c.loaded) << c.element << " " << c.in_file;
  }
}

// A character's settings as the report reads them; unset ones are 0.
class settings_values : public settings_access {
 public:
  int get(setting_id id) const override {
    auto it = values.find(id);
    // An id never set reads as 0.
    return it == values.end() ? 0 : it->second;
  }
  void set(setting_id id, int value) override { values[id] = value; }
  std::map<setting_id, int> values;
};

std::string report_line(const settings_values& values) {
  // Only character settings are given to the report, and the line fits in 64 bytes.
  status_report_settings s;
  s.character = &values;
  char line[64];
  build_status_report(s, line, sizeof line);
  return line;
}

TEST(SettingsTable, EachReportedSettingHasItsPlaceInTheStatusReport) {
  struct report_case {
    setting_id id;
    int value;
    const char* line;
  };
  // Each case sets one setting. The line is "vclstatus", 20 single digits, then three numbers
  // right-aligned in two places. popup_display 5 shows as 1, and values the load checks would
  // reject, such as group_status_display 3, current_layout -1 or font_colors_setting 4, show as 9.
  const report_case cases[] = {
      {setting_id::cmd_separator, 1, "vclstatus 01000000000000000000  0  0  0"},
      {setting_id::direction_button_enable, 1, "vclstatus 00100000000000000000  0  0  0"},
      {setting_id::hint_button_enable, 1, "vclstatus 00010000000000000000  0  0  0"},
      {setting_id::fkey_button_display, 1, "vclstatus 00001000000000000000  0  0  0"},
      {setting_id::status_bar, 1, "vclstatus 00000100000000000000  0  0  0"},
      {setting_id::sky_bar, 1, "vclstatus 00000010000000000000  0  0  0"},
      {setting_id::exp_display, 1, "vclstatus 00000001000000000000  0  0  0"},
      {setting_id::hpbar_enable, 1, "vclstatus 00000000100000000000  0  0  0"},
      {setting_id::enemy_hpbar_enable, 1, "vclstatus 00000000010000000000  0  0  0"},
      {setting_id::popup_display, 5, "vclstatus 00000000001000000000  0  0  0"},
      {setting_id::group_status_display, 2, "vclstatus 00000000000200000000  0  0  0"},
      {setting_id::group_status_display, 3, "vclstatus 00000000000900000000  0  0  0"},
      {setting_id::current_layout, 1, "vclstatus 00000000000010000000  0  0  0"},
      {setting_id::current_layout, -1, "vclstatus 00000000000090000000  0  0  0"},
      {setting_id::automap_display, 1, "vclstatus 00000000000001000000  0  0  0"},
      {setting_id::automap_docked, 1, "vclstatus 00000000000000100000  0  0  0"},
      {setting_id::channel_window_enable, 1, "vclstatus 00000000000000010000  0  0  0"},
      {setting_id::channel_window_dupe, 1, "vclstatus 00000000000000001000  0  0  0"},
      {setting_id::colorflash_enable, 1, "vclstatus 00000000000000000100  0  0  0"},
      {setting_id::font_colors_setting, 3, "vclstatus 00000000000000000030  0  0  0"},
      {setting_id::font_colors_setting, 4, "vclstatus 00000000000000000090  0  0  0"},
      {setting_id::current_theme, 90, "vclstatus 00000000000000000000 90  0  0"},
      {setting_id::current_background_theme, 7, "vclstatus 00000000000000000000  0  7  0"},
      {setting_id::theme_bg_setting, 5, "vclstatus 00000000000000000000  0  0  5"},
      // The client's own settings stay out of the line.
      {setting_id::mw_scrollbar_enable, 1, "vclstatus 00000000000000000000  0  0  0"},
      {setting_id::screen_reader, 1, "vclstatus 00000000000000000000  0  0  0"},
      {setting_id::session_log, 1, "vclstatus 00000000000000000000  0  0  0"},
  };
  for (const report_case& c : cases) {
    settings_values values;
    values.set(c.id, c.value);
    EXPECT_EQ(report_line(values), c.line) << setting_name(c.id) << "=" << c.value;
  }
  // Every row that reports has a case above.
  for (const setting_row& row : settings_table()) {
    // Rows for which reports() is false are not required to have a case.
    if (!row.reports()) continue;
    bool listed = false;
    for (const report_case& c : cases) listed = listed || c.id == row.id;
    EXPECT_TRUE(listed) << row.element;
  }
}

}  // namespace
