/*
 * Splits one list line into hash, size and name, reporting which field failed, and writes a
 * malformed line to the log in printable form. The output record is written only when the whole
 * line parses.
 */
#include "update/file_list_line.h"

#include <climits>

#include "util/debug_log.h"

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_lower_hex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
// A hash is compared and written back as text: it must stay one printable word.
bool is_hash_byte(char c) { return c > ' ' && c < 127; }

}  // namespace

file_list_line_result parse_file_list_line(const char* line, int length, file_list_record* out) {
  // Length is checked first because the line splitter hands on an overlong line as
  // file_list_line_limit + 1 bytes.
  if (length > file_list_line_limit) return file_list_line_result::too_long;
  int at = 0;
  while (at < length && is_blank(line[at])) at++;
  if (at == length || line[at] == '#') return file_list_line_result::no_record;

  int hash_start = at;
  while (at < length && !is_blank(line[at])) {
    if (!is_hash_byte(line[at])) return file_list_line_result::bad_hash;
    at++;
  }
  // At least ten hash bytes, the first ten lowercase hex; the rest may be any printable bytes, so
  // "0123456789abXYZ" passes.
  if (at - hash_start < 10) return file_list_line_result::bad_hash;
  for (int i = hash_start; i < hash_start + 10; i++)
    if (!is_lower_hex(line[i])) return file_list_line_result::bad_hash;
  int hash_end = at;

  while (at < length && is_blank(line[at])) at++;
  bool negative = false;
  if (at < length && (line[at] == '+' || line[at] == '-')) {
    negative = line[at] == '-';
    at++;
  }
  if (at >= length || !is_digit(line[at])) return file_list_line_result::bad_size;
  long long size = 0;
  while (at < length && is_digit(line[at])) {
    size = size * 10 + (line[at] - '0');
    // The loop stops just past INT_MAX + 1 so size never overflows; INT_MAX + 1 is let through
    // because its negative is INT_MIN. So "-2147483648" parses, while "2147483648" fails at the
    // next check.
    if (size > (long long)INT_MAX + 1) return file_list_line_result::bad_size;
    at++;
  }
  if (negative) size = -size;
  if (size > INT_MAX || size < INT_MIN) return file_list_line_result::bad_size;
  // The rest of the size word is ignored, as a decimal conversion does.
  while (at < length && !is_blank(line[at])) at++;

  while (at < length && is_blank(line[at])) at++;
  if (at >= length) return file_list_line_result::no_name;

  // out is written only here, so a failing line leaves the caller's previous record unchanged.
  out->hash.assign(line + hash_start, (size_t)(hash_end - hash_start));
  out->size = (int)size;
  // The name runs to the end of the line, so trailing blanks and a carriage return stay part of
  // it.
  out->name.assign(line + at, (size_t)(length - at));
  return file_list_line_result::record;
}

void log_file_list_syntax_error(const char* source, file_list_line_result result, const char* line, int length) {
  if (debug_level <= 0) return;
  const char* what = "bad or missing hash field";
  if (result == file_list_line_result::bad_size)
    what = "bad or missing file size";
  else if (result == file_list_line_result::no_name)
    what = "missing file name";
  else if (result == file_list_line_result::too_long)
    what = "line longer than 1023 characters";
  debug_log("Syntax error in %s - %s for line:\n", source, what);
  char shown[file_list_line_limit + 1];
  // Cut to the limit so the text fits in shown with its zero byte.
  int count = length < file_list_line_limit ? length : file_list_line_limit;
  for (int i = 0; i < count; i++) {
    unsigned char c = (unsigned char)line[i];
    shown[i] = (c >= 32 && c < 127) ? (char)c : '?';
  }
  shown[count] = 0;
  debug_log("%s\n", shown);
}
