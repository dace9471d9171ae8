// The block scanners and the short copy used on received text: each must give what the plain
// byte-by-byte definition gives, at every length and position (the 16-byte blocks and the
// tails after them are where a fault would hide).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "util/byte_scan.h"

namespace {

struct scanner {
  const char* name;
  size_t (*find)(const unsigned char*, size_t);
  bool (*stops)(unsigned char);
};

const scanner scanners[] = {
    {"parser bytes", byte_scan::find_parser_byte, byte_scan::is_parser_byte},
    {"not plain text", byte_scan::find_not_plain_text, byte_scan::is_not_plain_text},
    {"not text", byte_scan::find_not_text, byte_scan::is_not_text},
    {"not printable", byte_scan::find_not_printable, byte_scan::is_not_printable},
    {"line feed", byte_scan::find_line_feed, [](unsigned char b) { return b == '\n'; }},
    {"tab or high", byte_scan::find_tab_or_high, byte_scan::is_tab_or_high},
};

TEST(ByteScan, EveryByteValueAtEveryPositionOfEveryLength) {
  for (const scanner& s : scanners) {
    // The predicates themselves, over all byte values.
    int stops = 0;
    for (int b = 0; b < 256; b++) stops += s.stops((unsigned char)b);
    EXPECT_GT(stops, 0) << s.name;
    EXPECT_LT(stops, 256) << s.name;
    unsigned char calm = 0, stop = 0;
    while (s.stops(calm)) calm++;
    while (!s.stops(stop)) stop++;
    for (size_t length = 0; length <= 40; length++) {
      // Stopping bytes follow the text: nothing past its length may count.
      std::vector<unsigned char> text(length + 16, stop);
      for (size_t i = 0; i < length; i++) text[i] = calm;
      ASSERT_EQ(s.find(text.data(), length), length) << s.name << " length " << length;
      for (size_t at = 0; at < length; at++) {
        for (int b = 0; b < 256; b++) {
          text[at] = (unsigned char)b;
          size_t expected = s.stops((unsigned char)b) ? at : length;
          ASSERT_EQ(s.find(text.data(), length), expected) << s.name << " byte " << b << " at " << at << " of " << length;
        }
        text[at] = calm;
      }
    }
  }
}

TEST(ByteScan, ShortCopiesWriteExactlyTheirBytes) {
  for (size_t n = 0; n <= 80; n++) {
    std::string from, to(n + 16, '#');
    for (size_t i = 0; i < n; i++) from += (char)('a' + (i * 7) % 26);
    byte_scan::copy_bytes(&to[8], from.data(), n);
    EXPECT_EQ(to.substr(0, 8), "########") << n;
    EXPECT_EQ(to.substr(8, n), from) << n;
    EXPECT_EQ(to.substr(8 + n), "########") << n;
  }
}

}  // namespace
