// A trigger's pattern: "/.../" is a regular expression whose groups are $1..$9, anything else
// plain text found anywhere in the line (case matters in both).
#pragma once

#include <string>

#include "automation/regex_pattern.h"

struct pattern_match {
  int start = 0;
  int end = 0;
  // $0..$9: the whole match and the groups ("" for a group that took no part).
  std::string groups[regex_pattern::max_groups];
};

class line_pattern {
 public:
  enum class outcome { match, no_match, limit };

  static bool is_regex_text(const std::string& text) {
    return text.size() >= 2 && text.front() == '/' && text.back() == '/';
  }

  // False with the compiler's message when a regular expression does not compile.
  bool set(const std::string& text, std::string* error, unsigned match_limit = regex_pattern::default_match_limit);
  outcome find(const char* line, int length, pattern_match* found) const;
  bool is_regex() const { return regex.compiled(); }

 private:
  std::string plain;
  regex_pattern regex;
};
