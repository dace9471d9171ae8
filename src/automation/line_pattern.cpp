/*
 * Holds either a compiled regular expression or a plain text, chosen by set from the pattern's
 * form, and find reports the match span and $0..$9 in the same shape for both.
 */
#include "automation/line_pattern.h"

#include <cstring>

bool line_pattern::set(const std::string& text, std::string* error, unsigned match_limit) {
  plain.clear();
  // "/a+/" loses its slashes and "a+" is compiled; plain stays empty, so if compiling fails find
  // matches nothing.
  if (is_regex_text(text)) return regex.compile(text.substr(1, text.size() - 2), error, match_limit);
  // find tries the regex first, so a regex left from an earlier set would otherwise keep matching.
  regex = regex_pattern();
  plain = text;
  if (plain.empty()) {
    if (error) *error = "empty pattern";
    return false;
  }
  return true;
}

line_pattern::outcome line_pattern::find(const char* line, int length, pattern_match* found) const {
  if (regex.compiled()) {
    int starts[regex_pattern::max_groups];
    int ends[regex_pattern::max_groups];
    regex_pattern::outcome result = regex.match(line, length, starts, ends);
    if (result == regex_pattern::outcome::limit) return outcome::limit;
    if (result != regex_pattern::outcome::match) return outcome::no_match;
    found->start = starts[0];
    found->end = ends[0];
    for (int n = 0; n < regex_pattern::max_groups; n++)
      found->groups[n] = starts[n] < 0 ? std::string() : std::string(line + starts[n], (size_t)(ends[n] - starts[n]));
    return outcome::match;
  }
  // A line shorter than the text cannot hold it, and memmem is skipped.
  if (plain.empty() || (size_t)length < plain.size()) return outcome::no_match;
  const void* at = memmem(line, (size_t)length, plain.data(), plain.size());
  if (!at) return outcome::no_match;
  found->start = (int)((const char*)at - line);
  found->end = found->start + (int)plain.size();
  // For plain text, $0 is the text itself and $1..$9 are empty.
  found->groups[0] = plain;
  for (int n = 1; n < regex_pattern::max_groups; n++) found->groups[n].clear();
  return outcome::match;
}
