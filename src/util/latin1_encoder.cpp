/*
 * Turns command text into Latin-1 bytes for the server and formats characters for the player's
 * messages; utf8_to_latin1 stops at the first character above U+00FF, and describe_character names
 * such a character in the refusal.
 */
#include "util/latin1_encoder.h"

#include <cstdio>

#include "util/utf8_text.h"


bool utf8_to_latin1(std::string_view utf8, std::string& out, uint32_t* unsendable) {
  out.clear();
  out.reserve(utf8.size());
  const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8.data());
  size_t i = 0;
  while (i < utf8.size()) {
    if (p[i] < 0x80) {
      out += (char)p[i++];
      continue;
    }
    uint32_t cp = 0;
    int used = utf8_sequence(utf8.substr(i), &cp);
    // A byte that starts no well-formed sequence, such as a lone 0xE9 from older stored text, is
    // copied unchanged.
    if (used == 0) {
      out += (char)p[i++];
      continue;
    }
    if (cp > 0xff) {
      if (unsendable) *unsendable = cp;
      return false;
    }
    out += (char)cp;
    i += (size_t)used;
  }
  return true;
}

std::string describe_character(uint32_t code_point) {
  char number[16];
  snprintf(number, sizeof number, "U+%04X", (unsigned)code_point);
  // Combining marks (U+0300-U+036F) would join the quote before them; controls show nothing.
  bool shown = code_point >= 0xa0 && code_point <= 0x10ffff && !(code_point >= 0xd800 && code_point <= 0xdfff) &&
               !(code_point >= 0x300 && code_point <= 0x36f);
  if (!shown) return number;
  std::string text = "'";
  append_utf8(code_point, text);
  return text + "' (" + number + ")";
}
