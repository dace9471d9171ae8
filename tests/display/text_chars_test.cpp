/*
 * Checks how text_chars reads bytes as characters. decode turns well-formed UTF-8 of one to four
 * bytes into its code point, and reads any other lead byte as one byte whose value is the code
 * point. encode and decode must round-trip at each length boundary. incomplete_tail counts only
 * the bytes that could still begin a valid character, and cluster_end keeps combining marks with
 * the character before them.
 */
#include "display/text_chars.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One decode expectation: the byte count consumed and the code point produced, with the name
// printed on failure.
struct decode_case {
  const char* name;
  std::string bytes;
  int length;
  uint32_t code_point;
};

// Overlong forms, surrogates, values past U+10FFFF, stray continuations and sequences cut short
// each give a length of 1 and the lead byte's own value, so the caller still moves forward by one
// byte.
TEST(text_chars, DecodesEveryLengthAndReadsAnythingElseAsOneLatin1Byte) {
  const decode_case cases[] = {
      {"ascii", "a", 1, 'a'},
      {"two bytes", "\xc3\xa9", 2, 0xe9},
      {"lowest two-byte", "\xc2\x80", 2, 0x80},
      {"three bytes", "\xe2\x94\x80", 3, 0x2500},
      {"lowest three-byte", "\xe0\xa0\x80", 3, 0x800},
      {"four bytes", "\xf0\x9f\x98\x80", 4, 0x1f600},
      {"highest code point", "\xf4\x8f\xbf\xbf", 4, 0x10ffff},
      {"overlong two-byte", "\xc0\xaf", 1, 0xc0},
      {"overlong two-byte C1", "\xc1\xbf", 1, 0xc1},
      {"overlong three-byte", "\xe0\x80\xaf", 1, 0xe0},
      {"overlong four-byte", "\xf0\x80\x80\xaf", 1, 0xf0},
      {"surrogate", "\xed\xa0\x80", 1, 0xed},
      {"last before surrogates", "\xed\x9f\xbf", 3, 0xd7ff},
      {"beyond U+10FFFF", "\xf4\x90\x80\x80", 1, 0xf4},
      {"lead F5", "\xf5\x80\x80\x80", 1, 0xf5},
      {"stray continuation", "\x80", 1, 0x80},
      {"cut short by the end", "\xe2\x94", 1, 0xe2},
      {"cut short by ASCII", "\xe2\x94x", 1, 0xe2},
      {"cut short by a new lead", "\xe2\xc3\xa9", 1, 0xe2},
      {"latin-1 letter", "\xe9t\xe9", 1, 0xe9},
      {"byte FF", "\xff", 1, 0xff},
  };
  for (const decode_case& c : cases) {
    uint32_t code_point = 0;
    int n = text_chars::decode(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size(), &code_point);
    EXPECT_EQ(n, c.length) << c.name;
    EXPECT_EQ(code_point, c.code_point) << c.name;
  }
}

// The values sit on each side of the one-, two-, three- and four-byte boundaries. Four bytes of
// output hold the longest encoding, and decode must consume exactly the count encode returned.
TEST(text_chars, EncodingAndDecodingAgreeOnEveryLength) {
  for (uint32_t c : {0x41u, 0x7fu, 0x80u, 0x7ffu, 0x800u, 0xffffu, 0x10000u, 0x10ffffu}) {
    char out[4];
    int n = text_chars::encode(c, out);
    uint32_t back = 0;
    EXPECT_EQ(text_chars::decode(reinterpret_cast<const unsigned char*>(out), (size_t)n, &back), n) << c;
    EXPECT_EQ(back, c);
  }
}

struct tail_case {
  const char* name;
  std::string bytes;
  int tail;
};

// A tail that can no longer become a valid character (stray continuation, invalid lead, surrogate
// or overlong start) counts as 0, as do a complete character and empty input.
TEST(text_chars, AnIncompleteTailIsOnlyTheValidBeginningOfACharacter) {
  const tail_case cases[] = {
      {"complete ascii", "abc", 0},
      {"complete two-byte", "a\xc3\xa9", 0},
      {"lead of two", "a\xc3", 1},
      {"lead of three", "a\xe2", 1},
      {"two of three", "a\xe2\x94", 2},
      {"three of four", "\xf0\x9f\x98", 3},
      {"complete four", "\xf0\x9f\x98\x80", 0},
      {"stray continuation", "a\x80", 0},
      {"invalid lead", "a\xc0", 0},
      {"surrogate beginning", "a\xed\xa0", 0},
      {"overlong beginning", "a\xe0\x80", 0},
      {"empty", "", 0},
  };
  for (const tail_case& c : cases)
    EXPECT_EQ(text_chars::incomplete_tail(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size()),
              c.tail)
        << c.name;
}

TEST(text_chars, MarksJoinTheCharacterBeforeThem) {
  // e + combining acute + combining dot below, then x.
  std::string text = "e\xcc\x81\xcc\xa3x";
  // The 'e' plus two two-byte marks spans bytes 0 to 5, so the cluster from 0 ends at 5, and the
  // 'x' from 5 ends at 6.
  EXPECT_EQ(text_chars::cluster_end(text.data(), text.size(), 0), 5u);
  EXPECT_EQ(text_chars::cluster_end(text.data(), text.size(), 5), 6u);
  // A wide character is not a mark: it begins its own.
  std::string wide = "\xe4\xb8\xad\xe6\x96\x87";
  EXPECT_EQ(text_chars::cluster_end(wide.data(), wide.size(), 0), 3u);
  EXPECT_TRUE(text_chars::is_zero_width(0x301));
  EXPECT_TRUE(text_chars::is_zero_width(0x200d));
  EXPECT_FALSE(text_chars::is_zero_width('e'));
  EXPECT_FALSE(text_chars::is_zero_width(0x4e2d));
  EXPECT_TRUE(text_chars::is_wide(0x4e2d));
  EXPECT_TRUE(text_chars::is_wide(0xac00));
  EXPECT_FALSE(text_chars::is_wide(0x2500));
  EXPECT_FALSE(text_chars::is_wide(0x430));
}

}  // namespace
