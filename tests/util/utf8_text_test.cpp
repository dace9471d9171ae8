/*
 * Tests the character helpers: counting characters, finding how many bytes fit a byte or character
 * limit without splitting a character, and converting to and from wide strings. Bytes that are not
 * valid UTF-8 count and convert as one Latin-1 character each.
 */
#include "util/utf8_text.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(utf8_text, counts_and_cuts_by_character) {
  struct text_case {
    const char* what;
    std::string text;
    size_t characters;
    size_t max_bytes;
    size_t prefix_bytes;  // utf8_prefix_bytes(text, max_bytes)
  };
  // The prefix rounds down to a character start: in "a" plus a four-byte emoji with a limit of 4,
  // the emoji would need bytes 1 to 4, so only 1 byte fits.
  const std::vector<text_case> table = {
      {"ASCII", "hello", 5, 3, 3},
      {"cut before a two-byte character", "caf\xc3\xa9", 4, 4, 3},
      {"two-byte character fits", "caf\xc3\xa9", 4, 5, 5},
      {"three bytes, cut inside", "\xe4\xb8\xad\xe6\x96\x87", 2, 5, 3},
      {"four bytes, cut inside", "a\xf0\x9f\x98\x80", 2, 4, 1},
      {"combining mark counts as its own character", "e\xcc\x81", 2, 2, 1},
      {"Latin-1 bytes count one each", "caf\xe9\xe8", 5, 4, 4},
      {"truncated sequence counts per byte", "\xe4\xb8", 2, 1, 1},
      {"empty", "", 0, 10, 0},
  };
  for (const auto& c : table) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(utf8_length(c.text), c.characters);
    EXPECT_EQ(utf8_prefix_bytes(c.text, c.max_bytes), c.prefix_bytes);
  }
  // Two Cyrillic characters of two bytes each give 4 bytes; asking for more characters than exist
  // returns the whole length.
  EXPECT_EQ(utf8_prefix_of_characters("\xd0\x9f\xd1\x80\xd0\xb8", 2), 4u);
  EXPECT_EQ(utf8_prefix_of_characters("ab", 5), 2u);
}

TEST(utf8_text, wide_round_trip_keeps_every_character) {
  const std::string text = "say \xd0\x9f\xd1\x80\xd0\xb8 \xe4\xb8\xad \xf0\x9f\x98\x80 caf\xc3\xa9";
  std::wstring wide = utf8_to_wide(text);
  EXPECT_EQ(wide, L"say \u041f\u0440\u0438 \u4e2d \U0001F600 caf\u00e9");
  EXPECT_EQ(wide_to_utf8(wide), text);
  // Bytes that are not UTF-8 come back as the Latin-1 characters they show as.
  EXPECT_EQ(utf8_to_wide("caf\xe9"), L"caf\u00e9");
  // A lone surrogate cannot be encoded, so it becomes U+FFFD, the three bytes EF BF BD.
  EXPECT_EQ(wide_to_utf8(std::wstring(1, (wchar_t)0xd800)), "\xef\xbf\xbd");
}

}  // namespace
