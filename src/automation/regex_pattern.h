// A compiled PCRE2 regular expression with its JIT code and a match limit: a pattern that would
// backtrack for ever on one line is stopped by the limit instead of freezing the window.
#pragma once

#include <string>

struct pcre2_real_code_8;
struct pcre2_real_match_data_8;
struct pcre2_real_match_context_8;

class regex_pattern {
 public:
  // Steps of the matcher per line; a few thousand triggers on ordinary lines stay far below it.
  static constexpr unsigned default_match_limit = 200000;
  static constexpr int max_groups = 10;

  enum class outcome { match, no_match, limit, error };

  regex_pattern() = default;
  ~regex_pattern();
  regex_pattern(const regex_pattern&) = delete;
  regex_pattern& operator=(const regex_pattern&) = delete;
  regex_pattern(regex_pattern&& other) noexcept;
  regex_pattern& operator=(regex_pattern&& other) noexcept;

  // False with a message naming the error and its offset ("missing closing parenthesis at
  // offset 3") when the pattern does not compile.
  bool compile(const std::string& pattern, std::string* error, unsigned match_limit = default_match_limit);
  bool compiled() const { return code != nullptr; }

  // On a match, starts[n]/ends[n] hold group n's span (-1 when the group took no part), for
  // n < max_groups.
  outcome match(const char* subject, int length, int* starts, int* ends) const;
  // A byte that every match holds (-1: none known): a line without it cannot match, and
  // finding that out with memchr is cheaper than a call of the matcher.
  int required_byte() const { return required; }

 private:
  void release();

  pcre2_real_code_8* code = nullptr;
  pcre2_real_match_data_8* data = nullptr;
  pcre2_real_match_context_8* context = nullptr;
  int required = -1;
};
