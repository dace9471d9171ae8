#include "util/latin1_encoder.h"

#include <cstdio>

namespace {

// The code point of the well-formed UTF-8 sequence at p (of `left` bytes), and its length in
// `used`; 0 bytes used when the bytes there are not UTF-8.
uint32_t read_code_point(const unsigned char* p, size_t left, int* used) {
  *used = 0;
  unsigned char c = p[0];
  int n;
  uint32_t cp;
  unsigned char low = 0x80, high = 0xbf;
  if (c >= 0xc2 && c <= 0xdf) {
    n = 2;
    cp = c & 0x1f;
  } else if (c >= 0xe0 && c <= 0xef) {
    n = 3;
    cp = c & 0x0f;
    if (c == 0xe0) low = 0xa0;
    if (c == 0xed) high = 0x9f;
  } else if (c >= 0xf0 && c <= 0xf4) {
    n = 4;
    cp = c & 0x07;
    if (c == 0xf0) low = 0x90;
    if (c == 0xf4) high = 0x8f;
  } else {
    return 0;
  }
  if (left < (size_t)n) return 0;
  for (int i = 1; i < n; i++) {
    unsigned char b = p[i];
    if (b < (i == 1 ? low : 0x80) || b > (i == 1 ? high : 0xbf)) return 0;
    cp = (cp << 6) | (b & 0x3f);
  }
  *used = n;
  return cp;
}

void append_utf8(uint32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += (char)cp;
  } else if (cp < 0x800) {
    out += (char)(0xc0 | (cp >> 6));
    out += (char)(0x80 | (cp & 0x3f));
  } else if (cp < 0x10000) {
    out += (char)(0xe0 | (cp >> 12));
    out += (char)(0x80 | ((cp >> 6) & 0x3f));
    out += (char)(0x80 | (cp & 0x3f));
  } else {
    out += (char)(0xf0 | (cp >> 18));
    out += (char)(0x80 | ((cp >> 12) & 0x3f));
    out += (char)(0x80 | ((cp >> 6) & 0x3f));
    out += (char)(0x80 | (cp & 0x3f));
  }
}

}  // namespace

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
    int used = 0;
    uint32_t cp = read_code_point(p + i, utf8.size() - i, &used);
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
