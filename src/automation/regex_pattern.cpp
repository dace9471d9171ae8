/*
 * Owns three PCRE2 objects, the compiled code, match data for max_groups pairs and a match context
 * holding the limits, and frees them together in release. compile must succeed before match finds
 * anything; a move hands the pointers over and nulls them in the source so only one object frees
 * them. compile also notes a byte every match must hold, letting match reject a line with memchr
 * before calling PCRE2.
 */
#include "automation/regex_pattern.h"

// Picks PCRE2's 8-bit API, the one named by the _8 types declared in the header.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <cctype>
#include <cstdio>
#include <cstring>

regex_pattern::~regex_pattern() { release(); }

regex_pattern::regex_pattern(regex_pattern&& other) noexcept
    : code(other.code), data(other.data), context(other.context), required(other.required) {
  other.code = nullptr;
  other.data = nullptr;
  other.context = nullptr;
}

regex_pattern& regex_pattern::operator=(regex_pattern&& other) noexcept {
  // Without this check, moving an object into itself would free the objects it is about to take.
  if (this != &other) {
    release();
    code = other.code;
    data = other.data;
    context = other.context;
    required = other.required;
    other.code = nullptr;
    other.data = nullptr;
    other.context = nullptr;
  }
  return *this;
}

void regex_pattern::release() {
  // PCRE2's free functions ignore a null argument, so release also works on an empty or moved-from
  // object.
  pcre2_match_data_free(data);
  pcre2_match_context_free(context);
  pcre2_code_free(code);
  code = nullptr;
  data = nullptr;
  context = nullptr;
  required = -1;
}

bool regex_pattern::compile(const std::string& pattern, std::string* error, unsigned match_limit) {
  // A failed compile thus leaves the object uncompiled rather than holding its previous pattern.
  release();
  int error_code = 0;
  PCRE2_SIZE offset = 0;
  code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), 0, &error_code, &offset,
                       nullptr);
  if (!code) {
    PCRE2_UCHAR text[256];
    // When PCRE2 has no text for the code, the bare number is used instead.
    if (pcre2_get_error_message(error_code, text, sizeof text) < 0) snprintf((char*)text, sizeof text, "error %d", error_code);
    if (error) {
      char line[400];
      snprintf(line, sizeof line, "%s at offset %u", (const char*)text, (unsigned)offset);
      *error = line;
    }
    return false;
  }
  // Without the JIT (a platform that lacks it) the interpreter runs the same pattern, slower.
  pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);
  // Match data sized for max_groups pairs, so groups above $9 are never reported.
  data = pcre2_match_data_create(max_groups, nullptr);
  context = pcre2_match_context_create(nullptr);
  pcre2_set_match_limit(context, match_limit);
  // The one match_limit value caps both the backtracking steps and the nesting depth.
  pcre2_set_depth_limit(context, match_limit);
  // Letters are left out: a caseless part of the pattern ("(?i)") may match either case.
  uint32_t type = 0;
  uint32_t unit = 0;
  // Type 1 means PCRE2 knows one literal last code unit; it is used only when it fits a byte and
  // is not a letter.
  if (pcre2_pattern_info(code, PCRE2_INFO_LASTCODETYPE, &type) == 0 && type == 1 &&
      pcre2_pattern_info(code, PCRE2_INFO_LASTCODEUNIT, &unit) == 0 && unit < 256 && !isalpha((int)unit))
    required = (int)unit;
  return true;
}

regex_pattern::outcome regex_pattern::match(const char* subject, int length, int* starts, int* ends) const {
  if (!code) return outcome::error;
  // A known byte missing from the line settles no_match without running the matcher.
  if (required >= 0 && !memchr(subject, required, (size_t)length)) return outcome::no_match;
  int result = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(subject), (PCRE2_SIZE)length, 0, 0, data, context);
  if (result == PCRE2_ERROR_NOMATCH) return outcome::no_match;
  // All three limits come out as limit, so a runaway pattern is told apart from a plain no-match.
  if (result == PCRE2_ERROR_MATCHLIMIT || result == PCRE2_ERROR_DEPTHLIMIT || result == PCRE2_ERROR_JIT_STACKLIMIT)
    return outcome::limit;
  if (result < 0) return outcome::error;
  PCRE2_SIZE* vector = pcre2_get_ovector_pointer(data);
  uint32_t pairs = pcre2_get_ovector_count(data);
  for (int n = 0; n < max_groups; n++) {
    // A positive result is one past the highest pair set; pairs at or beyond it, or unset, get -1.
    if ((uint32_t)n < pairs && n < result && vector[2 * n] != PCRE2_UNSET) {
      starts[n] = (int)vector[2 * n];
      ends[n] = (int)vector[2 * n + 1];
    } else {
      starts[n] = -1;
      ends[n] = -1;
    }
  }
  return outcome::match;
}
