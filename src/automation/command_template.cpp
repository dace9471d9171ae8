/*
 * Expands the "$" references of alias and trigger command text, splits that text into single
 * commands on the separator, and builds an alias's $1..$9 and $* from the arguments as typed; the
 * three functions share no state.
 */
#include "automation/command_template.h"

#include "util/words.h"

std::string fill_template(const std::string& text, const template_values& values, bool* used_any) {
  std::string out;
  out.reserve(text.size() + 32);
  bool used = false;
  for (size_t i = 0; i < text.size(); i++) {
    char c = text[i];
    // A '$' at the very end, or before a character with no meaning, is copied as it is.
    if (c != '$' || i + 1 == text.size()) {
      out += c;
      continue;
    }
    char next = text[i + 1];
    if (next >= '0' && next <= '9') {
      // The digit indexes values directly: with values[1] = "north", "go $1" gives "go north".
      out += values.values[next - '0'];
      used = true;
      i++;
    } else if (next == '*') {
      out += values.star;
      used = true;
      i++;
    } else if (next == '$') {
      out += '$';
      i++;
    } else {
      out += c;
    }
  }
  if (used_any) *used_any = used;
  return out;
}

std::vector<std::string> split_commands(const std::string& text) {
  std::vector<std::string> commands;
  size_t start = 0;
  for (;;) {
    size_t end = text.find(command_separator, start);
    std::string part = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    size_t first = part.find_first_not_of(" \t");
    // Parts holding only blanks and tabs are dropped, so "n;;  ;s" gives "n" and "s"; trailing
    // blanks are kept.
    if (first != std::string::npos) commands.push_back(part.substr(first));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return commands;
}

template_values alias_arguments(const char* arguments) {
  template_values values;
  if (!arguments) return values;
  values.star = arguments;
  while (!values.star.empty() && is_word_separator(values.star.back())) values.star.pop_back();
  int n = 1;
  // n starts at 1, so values[0] stays empty; words after the ninth are ignored.
  for (const char* word = arguments; word && *word && n <= 9; word = next_arg(word), n++) {
    const char* end = word;
    while (*end && !is_word_separator(*end)) end++;
    values.values[n].assign(word, (size_t)(end - word));
  }
  return values;
}
