// The typed name of every character setting: one enumerator per row of settings_table_rows.def,
// spelled as the element in the file (setting_id::group_status_display).
#pragma once

enum class setting_id {
#define SETTING_TEXT(name) name,
#define SETTING_NUMBER(name, ...) name,
#include "config/settings_table_rows.def"
};

// How many rows the table has; setting_id values are 0 .. setting_count - 1 in file order.
constexpr int setting_count = 0
#define SETTING_TEXT(name) +1
#define SETTING_NUMBER(name, ...) +1
#include "config/settings_table_rows.def"
    ;
