/*
 * Tests utf8_to_latin1, which turns UTF-8 text into Latin-1 for sending. Code points up to U+00FF
 * become single bytes. The first code point above that refuses the whole text and is reported
 * through the last argument. Bytes that do not form a valid UTF-8 sequence pass through unchanged:
 * stored Latin-1, stray continuation bytes, overlong forms, surrogates and truncated sequences.
 * describe_character formats a refused code point for a message.
 */
#include "util/latin1_encoder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct encode_case {
  const char* what;
  std::string utf8;
  bool sendable;
  std::string latin1;     // when sendable
  uint32_t unsendable;    // when not
};

TEST(latin1_encoder, table) {
  const std::vector<encode_case> table = {
      {"empty", "", true, "", 0},
      {"ASCII as it is", "say hello; look\t\x1b", true, "say hello; look\t\x1b", 0},
      {"e acute", "say caf\xc3\xa9", true, "say caf\xe9", 0},
      {"lowest upper half", "\xc2\x80", true, "\x80", 0},
      {"y diaeresis, the last", "\xc3\xbf", true, "\xff", 0},
      {"German", "sage Gr\xc3\xbc\xc3\x9f" "e", true, "sage Gr\xfc\xdf" "e", 0},
      {"Cyrillic refused", "say \xd0\x9f\xd1\x80\xd0\xb8", false, "", 0x41f},
      {"first Latin-1 lack is named", "caf\xc3\xa9 \xc5\x93uvre \xe2\x82\xac", false, "", 0x153},
      {"euro sign refused", "\xe2\x82\xac", false, "", 0x20ac},
      {"CJK refused", "\xe4\xb8\xad", false, "", 0x4e2d},
      {"emoji refused", "\xf0\x9f\x98\x80", false, "", 0x1f600},
      {"U+0100 refused", "\xc4\x80", false, "", 0x100},
      {"Latin-1 bytes stored by older versions go as they are", "caf\xe9", true, "caf\xe9", 0},
      {"stray continuation as it is", "a\x80" "b", true, "a\x80" "b", 0},
      {"overlong form is not a character", "\xc0\xaf", true, "\xc0\xaf", 0},
      {"surrogate bytes are not a character", "\xed\xa0\x80", true, "\xed\xa0\x80", 0},
      {"truncated at the end", "x\xc3", true, "x\xc3", 0},
  };
  for (const auto& c : table) {
    SCOPED_TRACE(c.what);
    std::string out;
    uint32_t bad = 0;
    EXPECT_EQ(utf8_to_latin1(c.utf8, out, &bad), c.sendable);
    // out is checked only when the text is sendable, and bad only when it is refused.
    if (c.sendable)
      EXPECT_EQ(out, c.latin1);
    else
      EXPECT_EQ(bad, c.unsendable);
  }
}

TEST(latin1_encoder, describes_the_character) {
  EXPECT_EQ(describe_character(0x416), "'\xd0\x96' (U+0416)");
  EXPECT_EQ(describe_character(0x1f600), "'\xf0\x9f\x98\x80' (U+1F600)");
  // For U+0301 only the code is given, with no quoted character. Codes are uppercase hex with at
  // least four digits, as in U+0416 and U+1F600.
  EXPECT_EQ(describe_character(0x301), "U+0301");
}

}  // namespace
