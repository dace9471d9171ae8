// Assembles the lines of an HTTP head or chunk framing from bytes fed in any pieces. CR LF,
// LF CR, a lone CR or a lone LF each end one line; the ending is not part of the line.
#pragma once

#include "util/text_buffer.h"

class http_line_assembler {
 public:
  void reset();
  // Consumes bytes up to and including the first line ending; true when a line is complete
  // (`line()` holds it until the next feed). `consumed` gets the bytes taken.
  bool feed(const char* data, int count, int* consumed);
  // The second byte of a two-byte ending may arrive after the line was handed on, even after the
  // head has ended: true when `c` is that byte and must be skipped.
  bool take_pair_byte(char c);

  const char* line() const { return text.contents(); }
  bool line_is_empty() const { return raw_length == 0; }
  // Length the line had before it was cut to the buffer's size.
  long long line_raw_length() const { return raw_length; }

 private:
  text_buffer text;
  long long raw_length = 0;
  bool complete = false;
  char pending_ending = 0;
};
