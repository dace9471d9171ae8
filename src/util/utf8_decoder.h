// Received text to UTF-8, a byte at a time with the state here, so a character split across
// reads stays whole. A byte sequence that is not well-formed UTF-8 (overlong forms, surrogates,
// code points past U+10FFFF, truncated sequences, stray continuation bytes, 0xC0, 0xC1,
// 0xF5-0xFF) is kept as its bytes read as Latin-1, byte by byte: many older servers send
// Latin-1, and nothing the server sends is ever lost. ASCII, control bytes included, passes
// through unchanged. In Latin-1 mode every byte is read as Latin-1.
#pragma once

#include <cstdint>

#include "util/text_encoding.h"

class utf8_decoder {
 public:
  // Room `decode` or `flush` may need for `length` input bytes: each byte becomes at most two,
  // and up to three held bytes may come out with them.
  static constexpr int max_output(int length) { return 2 * (length + 3); }

  // A character held across the change is forgotten: flush() first.
  void set_encoding(text_encoding e);
  text_encoding encoding() const { return current; }
  // Writes the UTF-8 of `bytes` to `out` (room for max_output(length)); returns the bytes
  // written. The start of an unfinished character is held for the next call.
  int decode(const char* bytes, int length, char* out);
  // Writes out a held, unfinished character as Latin-1: it was cut off (by a tag, a telnet
  // command, the end of the connection). Returns the bytes written (room for max_output(0)).
  int flush(char* out);
  bool has_pending() const { return held > 0; }
  // Forgets a held character (a new connection).
  void reset() { held = 0; }
  // Bytes shown as Latin-1 because they were not UTF-8, since the last call.
  int64_t take_fallback_count();

 private:
  int decode_byte(unsigned char c, char* out);
  int release_held(char* out);

  text_encoding current = text_encoding::utf8;
  unsigned char pending[4] = {};
  int held = 0;
  // Bytes the character being read needs in all (2-4), and the allowed range of its second byte.
  int needed = 0;
  unsigned char second_low = 0x80, second_high = 0xbf;
  int64_t fallback_bytes = 0;
};
