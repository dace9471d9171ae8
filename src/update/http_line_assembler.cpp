/*
 * Turns a byte stream into lines for the HTTP processor. Each feed call returns at most one line,
 * and pending_ending carries a line's first ending byte into the next call, so a CR LF split
 * across two pieces counts as one ending.
 */
#include "update/http_line_assembler.h"

void http_line_assembler::reset() {
  text.clear();
  raw_length = 0;
  complete = false;
  pending_ending = 0;
}

bool http_line_assembler::take_pair_byte(char c) {
  char pending = pending_ending;
  pending_ending = 0;
  return (pending == '\r' && c == '\n') || (pending == '\n' && c == '\r');
}

bool http_line_assembler::feed(const char* data, int count, int* consumed) {
  if (complete) {
    text.clear();
    raw_length = 0;
    complete = false;
  }
  int at = 0;
  while (at < count) {
    char c = data[at++];
    // take_pair_byte clears pending_ending, so only the first byte after a line is tested.
    // Example: feeding "AB\r" completes "AB"; a later "\nC" skips the LF and starts a new line
    // with C.
    if (pending_ending && take_pair_byte(c)) continue;
    if (c == '\r' || c == '\n') {
      pending_ending = c;
      complete = true;
      break;
    }
    // Longer lines are cut; the text buffer drops what does not fit.
    text.append_char(c);
    raw_length++;
  }
  *consumed = at;
  return complete;
}
