/*
 * UTF-8 helpers for the text windows: decoding one character, finding an unfinished sequence at
 * the end of a buffer, classing code points as zero-width or wide by sorted range tables, and
 * grouping a character with the zero-width marks that follow it.
 */
#include "display/text_chars.h"

#include <string_view>

#include "util/utf8_text.h"

namespace text_chars {

namespace {

struct code_point_range {
  uint32_t low;
  uint32_t high;
};
#include "display/char_width_tables.inc"

// Binary search for the first range whose high is at least c; it needs ranges sorted and not
// overlapping, and at least one of them.
template <size_t N>
bool in_ranges(const code_point_range (&ranges)[N], uint32_t c) {
  // A code point outside the whole table is rejected without searching.
  if (c < ranges[0].low || c > ranges[N - 1].high) return false;
  size_t low = 0, high = N;
  while (low < high) {
    size_t mid = low + (high - low) / 2;
    if (ranges[mid].high < c)
      low = mid + 1;
    else
      high = mid;
  }
  return low < N && ranges[low].low <= c;
}

bool continuation(unsigned char b) { return (b & 0xc0) == 0x80; }

// The byte range allowed second in a sequence, which rules out overlong forms, surrogates and
// code points past U+10FFFF; other continuation bytes take 0x80-0xBF.
void second_byte_range(unsigned char lead, unsigned char* low, unsigned char* high) {
  *low = 0x80;
  *high = 0xbf;
  if (lead == 0xe0) *low = 0xa0;
  if (lead == 0xed) *high = 0x9f;
  if (lead == 0xf0) *low = 0x90;
  if (lead == 0xf4) *high = 0x8f;
}

int sequence_length(unsigned char lead) {
  if (lead >= 0xc2 && lead <= 0xdf) return 2;
  if (lead >= 0xe0 && lead <= 0xef) return 3;
  if (lead >= 0xf0 && lead <= 0xf4) return 4;
  return 0;
}

}  // namespace

// ASCII is returned at once; other bytes go to utf8_or_latin1_char with only the bytes available.
int decode(const unsigned char* p, size_t available, uint32_t* code_point) {
  *code_point = p[0];
  if (p[0] < 0x80) return 1;
  return utf8_or_latin1_char(std::string_view(reinterpret_cast<const char*>(p), available), code_point);
}

int incomplete_tail(const unsigned char* p, size_t length) {
  // A lead byte within the last three, followed only by fitting continuation bytes.
  for (size_t back = 1; back <= 3 && back <= length; back++) {
    unsigned char b = p[length - back];
    if (continuation(b)) continue;
    int needed = sequence_length(b);
    if (needed == 0 || (size_t)needed <= back) return 0;
    // The second byte exists only when the lead is at least two bytes back.
    if (back >= 2) {
      unsigned char low, high;
      second_byte_range(b, &low, &high);
      unsigned char second = p[length - back + 1];
      if (second < low || second > high) return 0;
    }
    return (int)back;
  }
  return 0;
}

// The cheap bound skips the search for most text.
bool is_zero_width(uint32_t c) { return c >= 0x300 && in_ranges(zero_width_ranges, c); }

bool is_wide(uint32_t c) { return c >= 0x1100 && in_ranges(wide_ranges, c); }

size_t cluster_end(const unsigned char* p, size_t length, size_t at) {
  if (at >= length) return length;
  uint32_t c;
  // The first character counts whatever its width; only the upper-half bytes that follow it can be
  // zero-width marks joined to it.
  size_t end = at + (size_t)decode(p + at, length - at, &c);
  while (end < length && p[end] >= 0x80) {
    int n = decode(p + end, length - end, &c);
    if (!is_zero_width(c)) break;
    end += (size_t)n;
  }
  return end;
}

int encode(uint32_t c, char* out) { return encode_utf8(c, out); }

}  // namespace text_chars
