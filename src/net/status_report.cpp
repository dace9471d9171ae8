/*
 * Builds the status line from two installation flags and the settings table. Each row with a
 * report kind writes a flag or digit character at its position, or a value into one of three
 * number slots. Positions out of range are skipped.
 */
#include "net/status_report.h"

#include <cstdio>

#include "config/settings_access.h"
#include "config/settings_table.h"

namespace {

char flag(bool on) { return on ? '1' : '0'; }

// The multi-valued fields are one digit each on the wire; anything unknown is sent as 9.
char digit(int value, int highest) { return value >= 0 && value <= highest ? (char)('0' + value) : '9'; }

}  // namespace

void build_status_report(const status_report_settings& s, char* out, int size) {
  if (!out || size <= 0) return;
  char fields[status_report_characters + 1];
  // Every field starts as '0', so any position no row fills, and every field when there is no
  // character, reads as 0.
  for (char& c : fields) c = '0';
  fields[status_report_characters] = 0;
  int numbers[status_report_numbers] = {};
  fields[status_report_sounds_position] = flag(s.sounds_enabled);
  fields[status_report_voting_position] = flag(s.voting_reminders);
  if (s.character) {
    for (const setting_row& row : settings_table()) {
      const report_field& report = row.report;
      if (report.kind == report_kind::none) continue;
      int value = s.character->get(row.id);
      bool in_line = report.position >= 0 && report.position < status_report_characters;
      if (report.kind == report_kind::flag && in_line) fields[report.position] = flag(value != 0);
      // For example, with highest 5, a value of 3 writes '3' and a value of 7 writes '9'.
      if (report.kind == report_kind::digit && in_line) fields[report.position] = digit(value, report.highest);
      if (report.kind == report_kind::number && report.position >= 0 && report.position < status_report_numbers)
        numbers[report.position] = value;
    }
  }
  // Each number is padded to two columns, so 5 becomes " 5", while wider values widen the line.
  // snprintf cuts the line short when size is small.
  snprintf(out, (size_t)size, "vclstatus %s %2d %2d %2d", fields, numbers[0], numbers[1], numbers[2]);
}
