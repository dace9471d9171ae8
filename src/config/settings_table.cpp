#include "config/settings_table.h"

#include "util/words.h"

namespace {

// The column values of settings_table_rows.def.
struct load_check {
  config_check kind;
  int low;
  int high;
  int replacement;
};
constexpr load_check any_value{config_check::none, 0, 0, 0};
constexpr load_check lowest_bit{config_check::lowest_bit, 0, 0, 0};
constexpr load_check replace_outside(int low, int high, int replacement) {
  return {config_check::replace_outside, low, high, replacement};
}
constexpr load_check clamp(int low, int high) { return {config_check::clamp, low, high, 0}; }

enum change_rule : unsigned { no_rule = 0, only_if_changed = 1, relayout = 2 };

constexpr report_field no_report{report_kind::none, 0, 0};
constexpr report_field report_flag(int position) { return {report_kind::flag, position, 1}; }
constexpr report_field report_digit(int position, int highest) { return {report_kind::digit, position, highest}; }
constexpr report_field report_number(int index) { return {report_kind::number, index, 0}; }

constexpr menu_mark_source no_menu{menu_mark_kind::none, 0};
constexpr menu_mark_source menu_radio{menu_mark_kind::radio, 0};
constexpr menu_mark_source menu_check(int item) { return {menu_mark_kind::check, item}; }

setting_row text_row(setting_id id, const char* element, std::string char_config::*text) {
  return {id,    element, setting_type::text,  text,  nullptr, 0, config_check::none, 0, 0, 0, false, false,
          no_report, no_menu};
}

setting_row number_row(setting_id id, const char* element, int char_config::*number, int default_value,
                       load_check check, unsigned changes, report_field report, menu_mark_source menu) {
  setting_type type = check.kind == config_check::lowest_bit ? setting_type::on_off : setting_type::number;
  return {id,
          element,
          type,
          nullptr,
          number,
          default_value,
          check.kind,
          check.low,
          check.high,
          check.replacement,
          (changes & only_if_changed) != 0,
          (changes & relayout) != 0,
          report,
          menu};
}

std::vector<setting_row> build_table() {
  return {
#define SETTING_TEXT(name) text_row(setting_id::name, #name, &char_config::name),
#define SETTING_NUMBER(name, default_value, check, changes, report, menu) \
  number_row(setting_id::name, #name, &char_config::name, default_value, check, changes, report, menu),
#include "config/settings_table_rows.def"
  };
}

}  // namespace

const std::vector<setting_row>& settings_table() {
  static const std::vector<setting_row> rows = build_table();
  return rows;
}

const setting_row& setting_of(setting_id id) { return settings_table()[(size_t)id]; }

const char* setting_name(setting_id id) { return setting_of(id).element; }

const setting_row* find_setting(const char* element) {
  for (const setting_row& row : settings_table())
    if (word_equal(element, row.element)) return &row;
  return nullptr;
}

const setting_row* find_setting(int char_config::*number) {
  if (!number) return nullptr;
  for (const setting_row& row : settings_table())
    if (row.number == number) return &row;
  return nullptr;
}

const setting_row* find_setting_of_menu_item(int item) {
  for (const setting_row& row : settings_table())
    if (row.menu.kind == menu_mark_kind::check && row.menu.item == item) return &row;
  return nullptr;
}

void apply_load_checks(char_config* config) {
  for (const setting_row& row : settings_table()) {
    if (!row.number) continue;
    int& value = config->*row.number;
    switch (row.check) {
      case config_check::none:
        break;
      case config_check::lowest_bit:
        value &= 1;
        break;
      case config_check::replace_outside:
        if (value < row.low || value > row.high) value = row.replacement;
        break;
      case config_check::clamp:
        if (value < row.low) value = row.low;
        if (value > row.high) value = row.high;
        break;
    }
  }
}
