/*
 * Splits a status payload into words and reads clamped integers from them, going through null
 * input without dereferencing it.
 */
#include "panels/status_payload_words.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "util/words.h"

const char* status_first_word(const char* s) {
  if (!s) return nullptr;
  while (is_word_separator(*s)) s++;
  // Null once the string ends.
  return *s ? s : nullptr;
}

const char* status_next_word(const char* s) {
  if (!s) return nullptr;
  while (*s && !is_word_separator(*s)) s++;
  // Skips the rest of the current word before finding the next.
  return status_first_word(s);
}

int status_read_number(const char* word) {
  if (!word) return 0;
  long long value = strtoll(word, nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return (int)value;
}
