#include "panels/group_display/group_members.h"

#include <climits>

#include "util/debug_log.h"
#include "util/utf8_text.h"

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The decimal conversion of the C library, bounded by `end` (the payload need not end in a zero
// byte there) and clamped to int. The word must begin with a digit, '+', or '-' and a digit.
bool read_number(const char*& p, const char* end, int* value) {
  bool starts = p < end && (is_digit(*p) || *p == '+' || (*p == '-' && p + 1 < end && is_digit(p[1])));
  if (!starts) return false;
  bool negative = *p == '-';
  if (*p == '+' || *p == '-') p++;
  long long magnitude = 0;
  for (; p < end && is_digit(*p); p++)
    if (magnitude <= (long long)INT_MAX + 1) magnitude = magnitude * 10 + (*p - '0');
  long long signed_value = negative ? -magnitude : magnitude;
  if (signed_value > INT_MAX) signed_value = INT_MAX;
  if (signed_value < INT_MIN) signed_value = INT_MIN;
  *value = (int)signed_value;
  // Trailing characters of the word are ignored, as the conversion ignores them.
  while (p < end && !is_blank(*p)) p++;
  while (p < end && is_blank(*p)) p++;
  return true;
}

}  // namespace

bool parse_group_line(const char* line, const char* end, group_member_status* member) {
  const char* p = line;
  while (p < end && is_blank(*p)) p++;
  int* const fields[6] = {&member->hp,   &member->hp_max,   &member->mana,
                          &member->mana_max, &member->move, &member->move_max};
  for (int i = 0; i < 6; i++) {
    if (!read_number(p, end, fields[i])) {
      if (debug_level > 1) debug_log("quor_group_display::parse_update_line() - bad value at offset %d.\n", i);
      return false;
    }
  }
  // Carriage returns end the line like the newline does.
  while (end > p && end[-1] == '\r') end--;
  // A line that stops after its numbers has no name part to read: refused like a bad number.
  if (p >= end) {
    if (debug_level > 1) debug_log("quor_group_display::parse_update_line() - no name after the numbers.\n");
    return false;
  }
  member->kind = group_member_kind::full;
  if (*p == '.' || *p == '-') {
    member->kind = *p == '.' ? group_member_kind::follower : group_member_kind::separated_follower;
    p++;
    if (end > p && (end[-1] == '.' || end[-1] == '-')) end--;
  }
  size_t length = (size_t)(end - p);
  member->name.assign(p, utf8_prefix_of_characters(std::string_view(p, length), (size_t)group_name_capacity));
  return true;
}

bool parse_group_payload(const char* data, int length, std::vector<group_member_status>* members) {
  members->clear();
  if (!data || length <= 0) return false;
  const char* p = data;
  const char* end = data + length;
  while (p < end) {
    const char* line_end = p;
    while (line_end < end && *line_end != '\n') line_end++;
    group_member_status member;
    if (!parse_group_line(p, line_end, &member)) return !members->empty();
    members->push_back(std::move(member));
    p = line_end < end ? line_end + 1 : end;
  }
  return !members->empty();
}
