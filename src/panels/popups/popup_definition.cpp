/*
 * Splits a "window_create" payload into a popup_definition, one newline-ended line at a time. The
 * lines are read in order: name, title, size, command, then an optional options line. The first
 * four must each end with a newline, or parsing stops with the matching error, and
 * popup_parse_message turns that error into its log line. The size line gives columns, and rows
 * when a second word follows. The options line sets the three flags by keyword.
 */
#include "panels/popups/popup_definition.h"

#include <cstdlib>
#include <cstring>

#include "util/words.h"
#include "util/utf8_text.h"

namespace {

// One line: true when it ended with a newline (then `at` moves past it).
bool take_line(const char*& at, const char* end, std::string& line) {
  // With no newline the line runs to the end of the data and false is returned, though `line` is
  // still filled; the options line relies on this.
  const char* newline = static_cast<const char*>(memchr(at, '\n', end - at));
  const char* stop = newline ? newline : end;
  // The copy is cut at the length utf8_prefix_of_characters gives for line_limit, measured on the
  // text before the newline.
  line.assign(at, utf8_prefix_of_characters(std::string_view(at, (size_t)(stop - at)), popup_definition::line_limit));
  // A zero byte ends the text, as it would for the C strings the rest of the client uses.
  line.resize(strlen(line.c_str()));
  at = newline ? newline + 1 : end;
  return newline != nullptr;
}

// The C library's decimal conversion, kept inside int.
int read_number(const char* text) {
  // Text that is not a number gives 0, as strtol does; only the leading digits count, so "80x"
  // gives 80.
  long value = strtol(text, nullptr, 10);
  // Values are clamped to plus or minus 2147483647, so a huge size does not wrap when narrowed to
  // int.
  if (value > 2147483647L) return 2147483647;
  if (value < -2147483647L) return -2147483647;
  return (int)value;
}

void read_options(const std::string& line, popup_definition& out) {
  // Unknown words are skipped, and a flag is only ever set, so repeating a word changes nothing.
  for (const char* word = line.c_str(); word && *word; word = next_arg(word)) {
    while (is_word_separator(*word)) word++;
    if (word_equal(word, "noscroll")) out.noscroll = true;
    if (word_equal(word, "nowrap")) out.nowrap = true;
    if (word_equal(word, "menuonly")) out.menuonly = true;
  }
}

}  // namespace

popup_parse_result parse_popup_definition(const char* data, int length, popup_definition& out) {
  // The definition is reset first, so a failed parse leaves no values from an earlier call.
  out = popup_definition();
  // A null pointer or a negative length reports the same error as a missing name line.
  if (!data || length < 0) return popup_parse_result::no_name;
  const char* at = data;
  const char* end = data + length;
  // Empty data has no newline, so it also ends here as no_name.
  if (!take_line(at, end, out.name)) return popup_parse_result::no_name;
  if (!take_line(at, end, out.title)) return popup_parse_result::no_title;
  std::string size;
  if (!take_line(at, end, size)) return popup_parse_result::no_size;
  out.columns = read_number(size.c_str());
  // When next_arg returns null the size line has one word, and rows stays 0.
  const char* second = next_arg(size.c_str());
  out.rows = second ? read_number(second) : 0;
  if (!take_line(at, end, out.command)) return popup_parse_result::no_command;
  // The name and command are cut a second time, to their own limits, once all four lines are read.
  out.name.resize(utf8_prefix_of_characters(out.name, popup_definition::name_limit));
  out.command.resize(utf8_prefix_of_characters(out.command, popup_definition::command_limit));
  std::string options;
  // The result is ignored, since a last line without a newline is still used.
  take_line(at, end, options);
  read_options(options, out);
  return popup_parse_result::ok;
}

const char* popup_parse_message(popup_parse_result result) {
  switch (result) {
    // An empty string for ok, so the caller can pass any result without a check.
    case popup_parse_result::ok: return "";
    case popup_parse_result::no_name: return "Error in quor_popup_manager::create_window(), no name.\n";
    case popup_parse_result::no_title: return "Error in quor_popup_manager::create_window(), no title.\n";
    case popup_parse_result::no_size: return "Error in quor_popup_manager::create_window(), no size.\n";
    case popup_parse_result::no_command: return "Error in quor_popup_manager::create_window(), no command.\n";
  }
  return "";
}
