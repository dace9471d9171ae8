/*
 * Checks the streaming UTF-8 decoder against a table of valid, malformed and truncated inputs, fed
 * whole, split at each single position and split at every byte. The expected rule throughout is
 * that well-formed sequences pass unchanged, while each byte of an overlong, surrogate,
 * out-of-range, stray or cut-short sequence comes out as the Latin-1 character it would show as,
 * re-encoded in UTF-8. The decoder holds an incomplete sequence between decode calls until more
 * bytes or flush settle it, and max_output bounds what one call may write.
 */
#include "util/utf8_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The bytes read as Latin-1, in UTF-8.
std::string latin1(const std::string& bytes) {
  std::string out;
  // Bytes below 0x80 stay as they are; each byte from 0x80 up becomes two bytes with lead 0xC2 or
  // 0xC3, so 0xE9 gives 0xC3 0xA9.
  for (unsigned char c : bytes) {
    if (c < 0x80) {
      out += (char)c;
    } else {
      out += (char)(0xc0 | (c >> 6));
      out += (char)(0x80 | (c & 0x3f));
    }
  }
  return out;
}

// Decodes `input` in pieces ending at the given cuts, then flushes.
std::string decode_pieces(const std::string& input, const std::vector<size_t>& cuts,
                          text_encoding m = text_encoding::utf8) {
  utf8_decoder decoder;
  decoder.set_encoding(m);
  std::string out;
  size_t from = 0;
  std::vector<size_t> ends = cuts;
  // The input's end is added as the last cut so the final piece also goes through decode; a cut at
  // 0 or at the end makes an empty piece, which decode must accept.
  ends.push_back(input.size());
  for (size_t end : ends) {
    // Each piece gets a buffer of exactly max_output for its length, so the check below catches a
    // decoder that reports more than that bound.
    std::vector<char> buffer((size_t)utf8_decoder::max_output((int)(end - from)));
    int n = decoder.decode(input.data() + from, (int)(end - from), buffer.data());
    EXPECT_LE(n, (int)buffer.size());
    out.append(buffer.data(), (size_t)n);
    from = end;
  }
  // flush is given no new bytes, so the bound for zero input is used to size the buffer for
  // whatever the decoder still holds.
  char tail[utf8_decoder::max_output(0)];
  out.append(tail, (size_t)decoder.flush(tail));
  return out;
}

struct decode_case {
  const char* what;
  std::string input;
  std::string expected;
};

const std::vector<decode_case>& cases() {
  // Malformed rows build their expected text with latin1(), so every rejected byte must come out
  // on its own; the ESC and newline rows check that the byte ending a cut-short sequence is still
  // decoded normally and not swallowed.
  static const std::vector<decode_case> table = {
      {"ASCII with controls", "a\x1b[1;31mb\r\n\t\x07\x7f", "a\x1b[1;31mb\r\n\t\x07\x7f"},
      {"NUL passes", std::string("a\0b", 3), std::string("a\0b", 3)},
      {"two bytes, lowest", "\xc2\x80", "\xc2\x80"},
      {"two bytes, e acute", "Caf\xc3\xa9", "Caf\xc3\xa9"},
      {"two bytes, highest", "\xdf\xbf", "\xdf\xbf"},
      {"three bytes, lowest", "\xe0\xa0\x80", "\xe0\xa0\x80"},
      {"three bytes, box drawing", "\xe2\x94\x80\xe2\x94\x82", "\xe2\x94\x80\xe2\x94\x82"},
      {"three bytes, CJK", "\xe4\xb8\xad\xe6\x96\x87", "\xe4\xb8\xad\xe6\x96\x87"},
      {"three bytes, before surrogates", "\xed\x9f\xbf", "\xed\x9f\xbf"},
      {"three bytes, after surrogates", "\xee\x80\x80", "\xee\x80\x80"},
      {"three bytes, highest", "\xef\xbf\xbf", "\xef\xbf\xbf"},
      {"four bytes, lowest", "\xf0\x90\x80\x80", "\xf0\x90\x80\x80"},
      {"four bytes, emoji", "\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
      {"four bytes, U+10FFFF", "\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf"},
      {"Cyrillic word", "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82",
       "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82"},
      {"overlong two bytes C0", "\xc0\xaf", latin1("\xc0\xaf")},
      {"overlong two bytes C1", "\xc1\xbf", latin1("\xc1\xbf")},
      {"overlong three bytes", "\xe0\x80\xaf", latin1("\xe0\x80\xaf")},
      {"overlong three bytes, highest", "\xe0\x9f\xbf", latin1("\xe0\x9f\xbf")},
      {"overlong four bytes", "\xf0\x80\x80\xaf", latin1("\xf0\x80\x80\xaf")},
      {"overlong four bytes, highest", "\xf0\x8f\xbf\xbf", latin1("\xf0\x8f\xbf\xbf")},
      {"surrogate, lowest", "\xed\xa0\x80", latin1("\xed\xa0\x80")},
      {"surrogate, highest", "\xed\xbf\xbf", latin1("\xed\xbf\xbf")},
      {"past U+10FFFF", "\xf4\x90\x80\x80", latin1("\xf4\x90\x80\x80")},
      {"F5 lead", "\xf5\x80\x80\x80", latin1("\xf5\x80\x80\x80")},
      {"FF and FE", "\xff\xfe", latin1("\xff\xfe")},
      {"stray continuation", "a\x80z", latin1("a\x80z")},
      {"truncated two bytes then ASCII", "\xc3z", latin1("\xc3z")},
      {"truncated three bytes then ASCII", "\xe2\x94z", latin1("\xe2\x94z")},
      {"truncated four bytes then ASCII", "\xf0\x9f\x98z", latin1("\xf0\x9f\x98z")},
      {"truncated then a whole character", "\xe2\x94\xc3\xa9", latin1("\xe2\x94") + "\xc3\xa9"},
      {"truncated by ESC keeps the escape", "\xc3\x1b[0m", latin1("\xc3") + "\x1b[0m"},
      {"truncated by newline keeps the newline", "\xe4\xb8\n", latin1("\xe4\xb8") + "\n"},
      {"truncated at the end", "ok\xe4\xb8", "ok" + latin1("\xe4\xb8")},
      {"Latin-1 text", "Caf\xe9 cr\xe8me", "Caf\xc3\xa9 cr\xc3\xa8me"},
      {"too many continuations", "\xc3\xa9\xa9", "\xc3\xa9" + latin1("\xa9")},
  };
  return table;
}

TEST(utf8_decoder, table_whole_and_split_at_every_byte) {
  for (const auto& c : cases()) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(decode_pieces(c.input, {}), c.expected);
    // Cuts run from 0 to the size inclusive, covering an empty first piece, an empty last piece
    // and every position inside a multi-byte sequence.
    for (size_t cut = 0; cut <= c.input.size(); cut++) {
      SCOPED_TRACE(cut);
      EXPECT_EQ(decode_pieces(c.input, {cut}), c.expected);
    }
    std::vector<size_t> every;
    // Cuts 1 to size-1 make every piece one byte long, so partial sequences must be carried across
    // many calls.
    for (size_t cut = 1; cut < c.input.size(); cut++) every.push_back(cut);
    EXPECT_EQ(decode_pieces(c.input, every), c.expected);
  }
}

TEST(utf8_decoder, every_upper_half_byte_alone_is_latin1) {
  for (int b = 0x80; b <= 0xff; b++) {
    SCOPED_TRACE(b);
    std::string one(1, (char)b);
    EXPECT_EQ(decode_pieces(one, {}), latin1(one));
    EXPECT_EQ(decode_pieces(one + "x", {}), latin1(one + "x"));
  }
}

// Every code point of each length, through every split: U+0000 to U+10FFFF less surrogates.
TEST(utf8_decoder, every_code_point_round_trips_split_anywhere) {
  // Every value below U+0800 is tried; above that a step of 97 samples the three- and four-byte
  // ranges instead of walking all of them.
  for (uint32_t cp = 0; cp <= 0x10ffff; cp += (cp < 0x800 ? 1 : 97)) {
    // Surrogates are skipped because the table expects them to fall back to Latin-1, not to
    // round-trip.
    if (cp >= 0xd800 && cp <= 0xdfff) continue;
    std::string s;
    if (cp < 0x80) {
      s += (char)cp;
    } else if (cp < 0x800) {
      s += (char)(0xc0 | (cp >> 6));
      s += (char)(0x80 | (cp & 0x3f));
    } else if (cp < 0x10000) {
      s += (char)(0xe0 | (cp >> 12));
      s += (char)(0x80 | ((cp >> 6) & 0x3f));
      s += (char)(0x80 | (cp & 0x3f));
    } else {
      s += (char)(0xf0 | (cp >> 18));
      s += (char)(0x80 | ((cp >> 12) & 0x3f));
      s += (char)(0x80 | ((cp >> 6) & 0x3f));
      s += (char)(0x80 | (cp & 0x3f));
    }
    for (size_t cut = 0; cut < s.size(); cut++) ASSERT_EQ(decode_pieces(s, {cut}), s) << std::hex << cp;
  }
}

TEST(utf8_decoder, latin1_mode_reads_every_byte_as_latin1) {
  // The input holds a valid UTF-8 e acute, yet latin1 mode must still turn each of its two bytes
  // into a Latin-1 character; the cut at 4 falls between those two bytes.
  std::string input = "Caf\xc3\xa9 \xe9\x1b[0m\n";
  EXPECT_EQ(decode_pieces(input, {4}, text_encoding::latin1), latin1(input));
}

TEST(utf8_decoder, counts_fallback_bytes_and_flush_ends_a_held_character) {
  utf8_decoder decoder;
  char out[utf8_decoder::max_output(8)];
  // 0xE9 is a three-byte lead but 0xC3 is not a continuation, so 0xE9 falls back at once while
  // 0xC3 starts a new sequence and is held.
  int n = decoder.decode("\xe9\xc3", 2, out);
  EXPECT_EQ(std::string(out, (size_t)n), latin1("\xe9"));
  EXPECT_TRUE(decoder.has_pending());
  // flush gives up on the held 0xC3 and writes its two-byte Latin-1 form.
  EXPECT_EQ(decoder.flush(out), 2);
  EXPECT_EQ(std::string(out, 2), latin1("\xc3"));
  EXPECT_FALSE(decoder.has_pending());
  // Both fallen-back bytes were counted, and reading the count resets it to zero.
  EXPECT_EQ(decoder.take_fallback_count(), 2);
  EXPECT_EQ(decoder.take_fallback_count(), 0);
}

TEST(utf8_decoder, worst_case_output_fits_max_output) {
  // Three held bytes released by a fourth that fails, then all upper-half Latin-1 bytes.
  utf8_decoder decoder;
  char first[utf8_decoder::max_output(3)];
  // The three bytes are a valid four-byte prefix, so all are held and nothing is written.
  EXPECT_EQ(decoder.decode("\xf0\x9f\x98", 3, first), 0);
  std::string rest(100, '\xff');
  std::vector<char> out((size_t)utf8_decoder::max_output(100));
  int n = decoder.decode(rest.data(), 100, out.data());
  // 0xFF cannot continue the held sequence, so the three held bytes fall back as 6 bytes and each
  // of the 100 0xFF bytes adds 2: 6 + 200 = 206.
  EXPECT_EQ(n, 206);
  EXPECT_LE(n, utf8_decoder::max_output(100));
}

}  // namespace
