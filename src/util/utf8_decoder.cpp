/*
 * Decodes received bytes along two paths. In Latin-1 mode every high byte becomes its two-byte
 * UTF-8 form. In UTF-8 mode, runs of ASCII are block-copied, and each other byte goes through
 * decode_byte, which keeps up to three bytes of a started character in pending across calls. Bytes
 * that break a sequence are released through put_latin1 and counted in fallback_bytes, which
 * take_fallback_count hands out and zeroes.
 */
#include "util/utf8_decoder.h"

#include <cstring>

#include "util/byte_scan.h"

namespace {

// Bytes below 0x80 stay as they are; 0x80-0xFF become two bytes, for example 0xE9 gives 0xC3 0xA9.
inline int put_latin1(unsigned char c, char* out) {
  if (c < 0x80) {
    out[0] = (char)c;
    return 1;
  }
  out[0] = (char)(0xc0 | (c >> 6));
  out[1] = (char)(0x80 | (c & 0x3f));
  return 2;
}

// The first byte of the upper half, or length.
inline size_t find_high(const unsigned char* p, size_t length) {
#if defined(__SSE2__)
  return byte_scan::find(
      p, length, [](__m128i x) { return (unsigned)_mm_movemask_epi8(x); },
      [](unsigned char b) { return b >= 0x80; });
#else
  for (size_t i = 0; i < length; i++)
    if (p[i] >= 0x80) return i;
  return length;
#endif
}

}  // namespace

void utf8_decoder::set_encoding(text_encoding e) {
  current = e;
  // Held bytes are dropped with no output, so they are neither shown nor counted as fallback.
  held = 0;
}

int64_t utf8_decoder::take_fallback_count() {
  int64_t count = fallback_bytes;
  fallback_bytes = 0;
  return count;
}

int utf8_decoder::release_held(char* out) {
  int n = 0;
  // Each held byte goes out as Latin-1, so a cut-off E2 82 gives the four bytes C3 A2 C2 82.
  for (int i = 0; i < held; i++) n += put_latin1(pending[i], out + n);
  fallback_bytes += held;
  held = 0;
  return n;
}

int utf8_decoder::flush(char* out) { return release_held(out); }

int utf8_decoder::decode_byte(unsigned char c, char* out) {
  int n = 0;
  if (held > 0) {
    // Only the second byte has the narrowed range chosen by the lead byte; the third and fourth
    // bytes accept any continuation byte.
    unsigned char low = held == 1 ? second_low : 0x80;
    unsigned char high = held == 1 ? second_high : 0xbf;
    if (c >= low && c <= high) {
      pending[held++] = c;
      if (held == needed) {
        memcpy(out, pending, (size_t)held);
        n = held;
        held = 0;
      }
      return n;
    }
    // The character ends early: its bytes so far are Latin-1, and this byte starts afresh.
    n = release_held(out);
  }
  if (c < 0x80) {
    out[n] = (char)c;
    return n + 1;
  }
  second_low = 0x80;
  second_high = 0xbf;
  if (c >= 0xc2 && c <= 0xdf) {
    needed = 2;
  } else if (c >= 0xe0 && c <= 0xef) {
    needed = 3;
    if (c == 0xe0) second_low = 0xa0;   // below: overlong
    if (c == 0xed) second_high = 0x9f;  // above: surrogates
  } else if (c >= 0xf0 && c <= 0xf4) {
    needed = 4;
    if (c == 0xf0) second_low = 0x90;   // below: overlong
    if (c == 0xf4) second_high = 0x8f;  // above: past U+10FFFF
  } else {
    // A stray continuation byte, 0xC0, 0xC1 or 0xF5-0xFF: never part of UTF-8.
    fallback_bytes++;
    return n + put_latin1(c, out + n);
  }
  pending[0] = c;
  held = 1;
  return n;
}

int utf8_decoder::decode(const char* bytes, int length, char* out) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes);
  int n = 0;
  int i = 0;
  if (current == text_encoding::latin1) {
    while (i < length) {
      size_t ascii = find_high(p + i, (size_t)(length - i));
      byte_scan::copy_bytes(out + n, bytes + i, ascii);
      n += (int)ascii;
      i += (int)ascii;
      if (i < length) n += put_latin1(p[i++], out + n);
    }
    return n;
  }
  while (i < length) {
    if (held == 0) {
      // Game text is ASCII: it is copied as a block.
      size_t ascii = find_high(p + i, (size_t)(length - i));
      byte_scan::copy_bytes(out + n, bytes + i, ascii);
      n += (int)ascii;
      i += (int)ascii;
      // Stops here so that p[i] is never read past the end of the input.
      if (i == length) break;
    }
    n += decode_byte(p[i++], out + n);
  }
  return n;
}
