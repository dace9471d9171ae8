// The character settings as data: one row per setting of settings_table_rows.def, read by the file
// reader and writer, the load checks, the setters, the menu marks and the status report.
#pragma once

#include <string>
#include <vector>

#include "config/char_config.h"
#include "config/setting_id.h"

enum class setting_type { text, number, on_off };

enum class config_check {
  none,
  lowest_bit,       // a 0/1 switch keeps only its lowest bit
  replace_outside,  // outside low..high becomes replacement
  clamp,            // below low becomes low, above high becomes high
};

// Where the "vclstatus" line carries a setting.
enum class report_kind {
  none,
  flag,    // one character: 1 for any value but 0
  digit,   // one character: the value, 9 when outside 0..highest
  number,  // one of the numbers after the characters
};

struct report_field {
  report_kind kind;
  // The character's position, or the number's index.
  int position;
  int highest;
};

enum class menu_mark_kind { none, check, radio };

struct menu_mark_source {
  menu_mark_kind kind;
  // The check item's id.
  int item;
};

struct setting_row {
  setting_id id;
  // The element name in the file.
  const char* element;
  setting_type type;
  // Exactly one of text and number is set.
  std::string char_config::*text;
  int char_config::*number;
  // A fresh record's value (texts start empty).
  int default_value;
  config_check check;
  int low;
  int high;
  int replacement;
  // The setter ignores a value equal to the stored one.
  bool only_if_changed;
  // A change shows, hides or resizes a panel: the main frame lays itself out again.
  bool relayout;
  report_field report;
  menu_mark_source menu;

  // A change goes into the status report sent to the server.
  bool reports() const { return report.kind != report_kind::none; }
};

// Every row in the order it is written to the file; row i has setting_id i.
const std::vector<setting_row>& settings_table();
const setting_row& setting_of(setting_id id);
// The element name of the setting.
const char* setting_name(setting_id id);

// The row of that element name (compared ignoring case), or null.
const setting_row* find_setting(const char* element);
// The row of that number, or null.
const setting_row* find_setting(int char_config::*number);
// The row whose mark the check item of that id shows, or null.
const setting_row* find_setting_of_menu_item(int item);

// Corrects the values that a file may hold out of range.
void apply_load_checks(char_config* config);
