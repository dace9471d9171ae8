// Finding the few bytes of received text that need attention, so that the text between them
// can be copied as a block. Sixteen bytes at a time where the processor has SSE2 (every x86-64),
// byte by byte elsewhere. Each returns the index of the first such byte in [0, length), or
// length when there is none.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace byte_scan {

#if defined(__SSE2__)
// Runs `hits` (a 16-bit mask of the bytes that stop the scan) over whole 16-byte blocks.
template <typename Hits, typename Stops>
inline size_t find(const unsigned char* p, size_t length, Hits hits, Stops stops) {
  size_t i = 0;
  for (; i + 16 <= length; i += 16) {
    unsigned mask = hits(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)));
    if (mask) return i + (size_t)__builtin_ctz(mask);
  }
  for (; i < length; i++)
    if (stops(p[i])) return i;
  return length;
}
#endif

// Copies n bytes. Received text arrives in pieces of a few words, for which a library call
// costs more than the copy: up to 32 bytes go as a few overlapping fixed-size moves.
inline void copy_bytes(char* to, const char* from, size_t n) {
  if (n > 32) {
    memcpy(to, from, n);
  } else if (n >= 16) {
    uint64_t a, b, c, d;
    memcpy(&a, from, 8);
    memcpy(&b, from + 8, 8);
    memcpy(&c, from + n - 16, 8);
    memcpy(&d, from + n - 8, 8);
    memcpy(to, &a, 8);
    memcpy(to + 8, &b, 8);
    memcpy(to + n - 16, &c, 8);
    memcpy(to + n - 8, &d, 8);
  } else if (n >= 8) {
    uint64_t a, b;
    memcpy(&a, from, 8);
    memcpy(&b, from + n - 8, 8);
    memcpy(to, &a, 8);
    memcpy(to + n - 8, &b, 8);
  } else if (n >= 4) {
    uint32_t a, b;
    memcpy(&a, from, 4);
    memcpy(&b, from + n - 4, 4);
    memcpy(to, &a, 4);
    memcpy(to + n - 4, &b, 4);
  } else {
    for (size_t i = 0; i < n; i++) to[i] = from[i];
  }
}

// IAC (255), BEL (7), ESC (27) or ';': where the stream parser's text state has work to do.
inline bool is_parser_byte(unsigned char b) { return b == 255 || b == 7 || b == 27 || b == ';'; }
inline size_t find_parser_byte(const unsigned char* p, size_t length) {
#if defined(__SSE2__)
  return find(
      p, length,
      [](__m128i x) {
        __m128i telnet_or_escape =
            _mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8((char)255)), _mm_cmpeq_epi8(x, _mm_set1_epi8(27)));
        __m128i bell_or_semicolon =
            _mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8(7)), _mm_cmpeq_epi8(x, _mm_set1_epi8(';')));
        __m128i hit = _mm_or_si128(telnet_or_escape, bell_or_semicolon);
        return (unsigned)_mm_movemask_epi8(hit);
      },
      is_parser_byte);
#else
  for (size_t i = 0; i < length; i++)
    if (is_parser_byte(p[i])) return i;
  return length;
#endif
}

// Anything but a tab and 28-126: where the ANSI parser stops collecting bytes as they are.
inline bool is_not_plain_text(unsigned char b) { return !(b == 9 || (b >= 28 && b <= 126)); }
inline size_t find_not_plain_text(const unsigned char* p, size_t length) {
#if defined(__SSE2__)
  return find(
      p, length,
      [](__m128i x) {
        // As signed bytes, 28-126 are those above 27 and below 127 (the upper half is negative).
        __m128i text = _mm_and_si128(_mm_cmpgt_epi8(x, _mm_set1_epi8(27)), _mm_cmplt_epi8(x, _mm_set1_epi8(127)));
        text = _mm_or_si128(text, _mm_cmpeq_epi8(x, _mm_set1_epi8(9)));
        return (unsigned)_mm_movemask_epi8(text) ^ 0xffffu;
      },
      is_not_plain_text);
#else
  for (size_t i = 0; i < length; i++)
    if (is_not_plain_text(p[i])) return i;
  return length;
#endif
}

// Anything but a tab, 28-126 and the upper half (UTF-8): where the ANSI parser stops collecting.
inline bool is_not_text(unsigned char b) { return !(b == 9 || (b >= 28 && b <= 126) || b >= 128); }
inline size_t find_not_text(const unsigned char* p, size_t length) {
#if defined(__SSE2__)
  return find(
      p, length,
      [](__m128i x) {
        // As signed bytes the upper half is negative.
        __m128i text = _mm_and_si128(_mm_cmpgt_epi8(x, _mm_set1_epi8(27)), _mm_cmplt_epi8(x, _mm_set1_epi8(127)));
        text = _mm_or_si128(text, _mm_cmplt_epi8(x, _mm_setzero_si128()));
        text = _mm_or_si128(text, _mm_cmpeq_epi8(x, _mm_set1_epi8(9)));
        return (unsigned)_mm_movemask_epi8(text) ^ 0xffffu;
      },
      is_not_text);
#else
  for (size_t i = 0; i < length; i++)
    if (is_not_text(p[i])) return i;
  return length;
#endif
}

// Anything outside 32-126: where text stops being plain printable characters.
inline bool is_not_printable(unsigned char b) { return b < 32 || b > 126; }
inline size_t find_not_printable(const unsigned char* p, size_t length) {
#if defined(__SSE2__)
  return find(
      p, length,
      [](__m128i x) {
        __m128i printable = _mm_and_si128(_mm_cmpgt_epi8(x, _mm_set1_epi8(31)), _mm_cmplt_epi8(x, _mm_set1_epi8(127)));
        return (unsigned)_mm_movemask_epi8(printable) ^ 0xffffu;
      },
      is_not_printable);
#else
  for (size_t i = 0; i < length; i++)
    if (is_not_printable(p[i])) return i;
  return length;
#endif
}

// The first line feed, or length.
inline size_t find_line_feed(const unsigned char* p, size_t length) {
#if defined(__SSE2__)
  return find(
      p, length, [](__m128i x) { return (unsigned)_mm_movemask_epi8(_mm_cmpeq_epi8(x, _mm_set1_epi8('\n'))); },
      [](unsigned char b) { return b == '\n'; });
#else
  for (size_t i = 0; i < length; i++)
    if (p[i] == '\n') return i;
  return length;
#endif
}

// A tab or an upper-half byte: what the text store does not keep as it is.
inline bool is_tab_or_high(unsigned char b) { return b == 9 || b >= 128; }
inline size_t find_tab_or_high(const unsigned char* p, size_t length) {
#if defined(__SSE2__)
  return find(
      p, length,
      [](__m128i x) {
        return (unsigned)_mm_movemask_epi8(_mm_or_si128(x, _mm_cmpeq_epi8(x, _mm_set1_epi8(9))));
      },
      is_tab_or_high);
#else
  for (size_t i = 0; i < length; i++)
    if (is_tab_or_high(p[i])) return i;
  return length;
#endif
}

}  // namespace byte_scan
