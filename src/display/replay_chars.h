// How recorded text reads back: tab, line feed, carriage return, 32-126 and the upper half
// (UTF-8, kept as it came) stay; any other control byte becomes one '.'. The replay onto the
// screen and the saved logs read runs the same way.
#pragma once

#include <string>

#include "display/text_chars.h"

// The byte at *at as replayed, moving *at past it.
inline int next_replay_char(const unsigned char* text, int length, int* at) {
  (void)length;
  unsigned char b = text[(*at)++];
  return (b == '\t' || b == '\n' || b == '\r' || (b >= 32 && b != 127)) ? b : '.';
}

// Appends text[*at, ...) up to its next ASCII byte as valid UTF-8: a byte that is not valid
// UTF-8 becomes its Latin-1 character. *at is at an upper-half byte.
inline void append_upper_half_as_utf8(const unsigned char* text, int length, int* at, std::string& out) {
  while (*at < length && text[*at] >= 0x80) {
    uint32_t c;
    int n = text_chars::decode(text + *at, (size_t)(length - *at), &c);
    if (n > 1) {
      out.append(reinterpret_cast<const char*>(text) + *at, (size_t)n);
    } else {
      char utf8[4];
      out.append(utf8, (size_t)text_chars::encode(c, utf8));
    }
    *at += n;
  }
}
