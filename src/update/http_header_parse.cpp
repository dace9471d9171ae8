// The head of a response: the status line and the header fields the exchange depends on.
#include <cstring>
#include <strings.h>

#include "update/http_log_text.h"
#include "update/quor_http_data_processor_oline.h"
#include "util/debug_log.h"
#include "util/words.h"

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

const char* skip_blanks(const char* s) {
  while (is_blank(*s)) s++;
  return s;
}

const char* skip_word(const char* s) {
  while (*s && !is_blank(*s)) s++;
  return s;
}

// Copies one word, cut to size - 1 characters.
void copy_word(const char* word, char* out, int size) {
  int n = 0;
  while (word[n] && !is_blank(word[n]) && n < size - 1) {
    out[n] = word[n];
    n++;
  }
  out[n] = 0;
}

bool starts_with_http(const char* s) { return strncasecmp(s, "HTTP/", 5) == 0; }

// The field name is the line's first word, colon included, so "Name:value" matches nothing.
bool field_is(const char* line, const char* name) {
  size_t length = strlen(name);
  return strncasecmp(line, name, length) == 0 && (line[length] == 0 || is_blank(line[length]));
}

// The rest of the line after the field name, commas and semicolons read as blanks.
void field_value_words(const char* line, char* out, int size) {
  const char* value = skip_blanks(skip_word(line));
  int n = 0;
  for (; value[n] && n < size - 1; n++) out[n] = value[n] == ',' || value[n] == ';' ? ' ' : value[n];
  out[n] = 0;
}

// A decimal with an optional sign, as the C library reads it; false past 18 digits.
bool read_decimal(const char* s, long long* out) {
  bool negative = *s == '-';
  if (*s == '+' || *s == '-') s++;
  if (*s < '0' || *s > '9') return false;
  long long value = 0;
  for (int digits = 0; *s >= '0' && *s <= '9'; s++, digits++) {
    if (digits >= 18) return false;
    value = value * 10 + (*s - '0');
  }
  *out = negative ? -value : value;
  return true;
}

// "0.9", ".5", "00.25": a number above 0 and below 1.
bool is_fraction_below_one(const char* v) {
  while (*v == '0') v++;
  if (*v != '.') return false;
  bool nonzero = false;
  for (v++; *v; v++) {
    if (*v < '0' || *v > '9') return false;
    if (*v != '0') nonzero = true;
  }
  return nonzero;
}

}  // namespace

int quor_http_data_processor_oline::try_extract_http_version_number(const char* word) {
  if (!word || !starts_with_http(word)) {
    char excerpt[http_log_excerpt_size];
    http_log_excerpt(word, excerpt, (int)sizeof excerpt);
    if (debug_level > 0)
      debug_log("Warning in quor_http_data_processor_oline::try_extract_http_version_number(), got bad http version "
                "'%s'.\n",
                excerpt);
    return 20;
  }
  const char* version = word + 5;
  if (strcmp(version, "1.0") == 0) return 10;
  if (strcmp(version, "1.1") == 0) return 11;
  if (is_fraction_below_one(version)) return 0;
  return 20;
}

int quor_http_data_processor_oline::parse_status_line(const char* line) {
  reset_response();
  bool ok = starts_with_http(line);
  if (ok) {
    char version[32];
    copy_word(line, version, (int)sizeof version);
    version_code = try_extract_http_version_number(version);
    const char* status = skip_blanks(skip_word(line));
    long long code = 0;
    // Three digits in practice; anything past 999 is not a status.
    ok = read_decimal(status, &code) && code > 0 && code <= 999;
    const char* reason = skip_blanks(skip_word(status));
    ok = ok && *reason;
    if (ok) {
      status_code = (int)code;
      int n = 0;
      for (; reason[n] && n < reason_phrase_size - 1; n++) reason_phrase[n] = reason[n];
      reason_phrase[n] = 0;
    }
  }
  if (!ok) {
    status_code = 0;
    char excerpt[http_log_excerpt_size];
    http_log_excerpt(line, excerpt, (int)sizeof excerpt);
    if (debug_level > 0)
      debug_log("Warning in quor_http_data_processor_oline::header_line_parse(), failed to parse response line '%s'.\n",
                excerpt);
    fail();
    return 0;
  }
  phase = in_headers;
  return 1;
}

int quor_http_data_processor_oline::header_line_parse(const char* line) {
  if (failed || !line) return 0;
  if (phase == awaiting_status) return parse_status_line(line);
  if (!count_head_line()) {
    fail();
    return 0;
  }
  char excerpt[http_log_excerpt_size];
  const char* value = skip_blanks(skip_word(line));
  if (field_is(line, "Content-Length:")) {
    long long length = -1;
    bool ok = read_decimal(value, &length) && length >= 0;
    // Two different lengths leave no way to tell where the body ends.
    ok = ok && (content_length < 0 || content_length == length);
    if (!ok) {
      http_log_excerpt(line, excerpt, (int)sizeof excerpt);
      if (debug_level > 0)
        debug_log("Warning in quor_http_data_processor_oline::header_line_parse(), got bad content length, line: %s\n",
                  excerpt);
      fail();
      return 0;
    }
    content_length = length;
  } else if (field_is(line, "Connection:")) {
    char words[256];
    field_value_words(line, words, (int)sizeof words);
    bool questionable = false;
    for (const char* w = skip_blanks(words); *w; w = skip_blanks(skip_word(w))) {
      if (word_equal(w, "close"))
        connection_close_agreed = true;
      else if (!word_equal(w, "te") && !word_equal(w, "keep-alive"))
        questionable = true;
    }
    // Ignored lines are reported once per response, so a long head cannot flood the log.
    if ((!*value || questionable) && !warned_connection) {
      warned_connection = true;
      http_log_excerpt(line, excerpt, (int)sizeof excerpt);
      if (debug_level > 0)
        debug_log("Warning in quor_http_data_processor_oline::header_line_parse(), got %s Connection: line: %s\n",
                  *value ? "questionable" : "bad", excerpt);
    }
  } else if (field_is(line, "Transfer-Encoding:")) {
    if (!*value) {
      if (!warned_transfer_encoding) {
        warned_transfer_encoding = true;
        http_log_excerpt(line, excerpt, (int)sizeof excerpt);
        if (debug_level > 0)
          debug_log(
              "Warning in quor_http_data_processor_oline::header_line_parse(), got bad transfer encoding line: %s\n",
              excerpt);
      }
      return 1;
    }
    // Several fields add up to one list.
    size_t used = strlen(transfer_encodings);
    if (used > 0 && used < sizeof transfer_encodings - 1) transfer_encodings[used++] = ' ';
    field_value_words(line, transfer_encodings + used, (int)(sizeof transfer_encodings - used));
    if (word_in_list("chunked", transfer_encodings)) chunked = true;
  }
  return 1;
}
