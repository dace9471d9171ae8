/*
 * Reads text one character at a time. utf8_sequence accepts only a well-formed UTF-8 sequence,
 * with the same second-byte limits as the stream decoder. utf8_or_latin1_char falls back to a
 * single Latin-1 byte, so every helper that steps through text advances by at least one byte and
 * always ends. encode_utf8 and append_utf8 write code points back, and the wide conversions carry
 * each character as one wchar_t.
 */
#include "util/utf8_text.h"

int utf8_sequence(std::string_view text, uint32_t* code_point) {
  if (text.empty()) return 0;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text.data());
  unsigned char c = p[0];
  if (c < 0x80) {
    *code_point = c;
    return 1;
  }
  int n;
  uint32_t cp;
  unsigned char low = 0x80, high = 0xbf;
  if (c >= 0xc2 && c <= 0xdf) {
    n = 2;
    cp = c & 0x1f;
  } else if (c >= 0xe0 && c <= 0xef) {
    n = 3;
    cp = c & 0x0f;
    if (c == 0xe0) low = 0xa0;   // overlong below
    if (c == 0xed) high = 0x9f;  // surrogates above
  } else if (c >= 0xf0 && c <= 0xf4) {
    n = 4;
    cp = c & 0x07;
    if (c == 0xf0) low = 0x90;   // overlong below
    if (c == 0xf4) high = 0x8f;  // past U+10FFFF above
  } else {
    return 0;
  }
  // A lead byte whose sequence would run past the end, such as E2 82 with nothing after it, is not
  // a character.
  if (text.size() < (size_t)n) return 0;
  for (int i = 1; i < n; i++) {
    unsigned char b = p[i];
    if (b < (i == 1 ? low : 0x80) || b > (i == 1 ? high : 0xbf)) return 0;
    // Each continuation byte adds six bits: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
    cp = (cp << 6) | (b & 0x3f);
  }
  *code_point = cp;
  return n;
}

int encode_utf8(uint32_t cp, char* out) {
  if (cp < 0x80) {
    out[0] = (char)cp;
    return 1;
  }
  if (cp < 0x800) {
    out[0] = (char)(0xc0 | (cp >> 6));
    out[1] = (char)(0x80 | (cp & 0x3f));
    return 2;
  }
  if (cp < 0x10000) {
    out[0] = (char)(0xe0 | (cp >> 12));
    out[1] = (char)(0x80 | ((cp >> 6) & 0x3f));
    out[2] = (char)(0x80 | (cp & 0x3f));
    return 3;
  }
  // Code points from 0x10000 up take four bytes, with three bits in the first: U+1F600 gives F0 9F
  // 98 80.
  out[0] = (char)(0xf0 | (cp >> 18));
  out[1] = (char)(0x80 | ((cp >> 12) & 0x3f));
  out[2] = (char)(0x80 | ((cp >> 6) & 0x3f));
  out[3] = (char)(0x80 | (cp & 0x3f));
  return 4;
}

void append_utf8(uint32_t cp, std::string& out) {
  char bytes[4];
  out.append(bytes, (size_t)encode_utf8(cp, bytes));
}

int utf8_or_latin1_char(std::string_view text, uint32_t* code_point) {
  int n = utf8_sequence(text, code_point);
  if (n > 0) return n;
  *code_point = (unsigned char)text[0];
  return 1;
}

std::string utf8_from_any(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size();) {
    uint32_t cp;
    i += (size_t)utf8_or_latin1_char(bytes.substr(i), &cp);
    append_utf8(cp, out);
  }
  return out;
}

namespace {

// Bytes of the character at the start of `text`: a lone byte when it is not UTF-8.
size_t character_bytes(std::string_view text) {
  uint32_t cp;
  return (size_t)utf8_or_latin1_char(text, &cp);
}

}  // namespace

size_t utf8_length(std::string_view text) {
  size_t count = 0;
  for (size_t i = 0; i < text.size(); count++) i += character_bytes(text.substr(i));
  return count;
}

size_t utf8_prefix_bytes(std::string_view text, size_t max_bytes) {
  size_t i = 0;
  while (i < text.size()) {
    size_t n = character_bytes(text.substr(i));
    // A character that would cross the limit is left out whole: for "aé" (61 C3 A9) with max_bytes
    // 2, the result is 1.
    if (i + n > max_bytes) break;
    i += n;
  }
  return i;
}

size_t utf8_prefix_of_characters(std::string_view text, size_t characters) {
  size_t i = 0;
  for (size_t k = 0; k < characters && i < text.size(); k++) i += character_bytes(text.substr(i));
  return i;
}

std::wstring utf8_to_wide(std::string_view text) {
  std::wstring wide;
  wide.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    uint32_t cp;
    i += (size_t)utf8_or_latin1_char(text.substr(i), &cp);
    // Each character becomes one wchar_t holding its code point.
    wide.push_back((wchar_t)cp);
  }
  return wide;
}

std::string wide_to_utf8(const std::wstring& text) {
  std::string out;
  out.reserve(text.size());
  for (wchar_t c : text) {
    uint32_t cp = (uint32_t)c;
    // A lone surrogate or a value past Unicode has no UTF-8: U+FFFD says something was there.
    if ((cp >= 0xd800 && cp <= 0xdfff) || cp > 0x10ffff) cp = 0xfffd;
    append_utf8(cp, out);
  }
  return out;
}
