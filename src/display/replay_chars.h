// How recorded text reads back: tab, line feed, carriage return and 32-126 stay; any other UTF-8
// code point (or stray byte) becomes one '.'. The replay onto the screen and the saved log
// read runs the same way.
#pragma once

// The character at *at, moving *at past its bytes.
inline int next_replay_char(const unsigned char* text, int length, int* at) {
  unsigned char b = text[*at];
  if (b < 128) {
    (*at)++;
    return (b == '\t' || b == '\n' || b == '\r' || (b >= 32 && b <= 126)) ? b : '.';
  }
  int extra = (b & 0xe0) == 0xc0 ? 1 : (b & 0xf0) == 0xe0 ? 2 : (b & 0xf8) == 0xf0 ? 3 : 0;
  int i = 1;
  while (i <= extra && *at + i < length && (text[*at + i] & 0xc0) == 0x80) i++;
  *at += i <= extra ? 1 : extra + 1;
  return '.';
}
