/*
 * Checks the texts and choices of the screen reader: the spoken status figures and exits, lines
 * reviewed by their distance from the end, the keys that start reader actions, the mute list's
 * patterns, and how raw game text becomes something speakable. Each test runs a table of inputs
 * through one function and compares its result, naming the input in any failure message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panels/status_display/status_display_model.h"
#include "reader/mute_list.h"
#include "reader/reader_keys.h"
#include "reader/reader_line_feed.h"
#include "reader/reader_review.h"
#include "reader/screen_reader.h"

namespace {

// With no hp tag the status is "No status yet."; an empty enemyhp tag speaks like no enemyhp tag
// at all.
TEST(reader_texts, StatusFigures) {
  struct {
    const char* hp;
    const char* enemy;  // null: no enemyhp tag
    const char* spoken;
  } const cases[] = {
      {nullptr, nullptr, "No status yet."},
      {"80 100 50 60 90 100", nullptr, "Hit points 80 of 100, mana 50 of 60, movement 90 of 100. No enemy."},
      {"80 100 50 60 90 100", "40 a black orc", "Hit points 80 of 100, mana 50 of 60, movement 90 of 100. Enemy a black orc, 40 percent."},
      {"80 100 50 60 90 100", "", "Hit points 80 of 100, mana 50 of 60, movement 90 of 100. No enemy."},
  };
  for (const auto& c : cases) {
    status_display_model status;
    status_settings shown;
    if (c.hp) status.parse_hp(c.hp);
    if (c.enemy) status.parse_enemyhp(c.enemy, shown);
    EXPECT_EQ(status_figures_text(status), c.spoken) << (c.hp ? c.hp : "-") << " / " << (c.enemy ? c.enemy : "-");
  }
}

// From the cases: 1 north, 2 northeast, 4 east, 8 southeast, 16 south, 32 southwest, 64 west, 128
// northwest, 256 up, 512 down. They are spoken in that bit order, so 1|4|256 = 261 gives "north,
// east, up".
TEST(reader_texts, Exits) {
  struct {
    bool known;
    int exits;
    const char* spoken;
  } const cases[] = {
      {false, 0, "No exits known yet."},
      {true, 0, "No obvious exits."},
      {true, 1 | 4 | 256, "Exits: north, east, up."},
      {true, 2 | 8 | 32 | 128, "Exits: northeast, southeast, southwest, northwest."},
      {true, 16 | 64 | 512, "Exits: south, west, down."},
      // Bits the map does not use are not read as directions.
      {true, 1024 | 1, "Exits: north."},
  };
  for (const auto& c : cases) EXPECT_EQ(exits_text(c.known, c.exits), c.spoken) << c.exits;
}

// Counting back from 1 at the last line: a line of only blanks is spoken as "Blank line.", and
// going past the first line gives "No such line."
TEST(reader_texts, ReviewedLines) {
  reader_line_feed feed(10);
  const char text[] = "first\n   \nlast\n";
  feed.append(text, (int)sizeof text - 1);
  EXPECT_EQ(line_review_text(feed, 1), "last");
  EXPECT_EQ(line_review_text(feed, 2), "Blank line.");
  EXPECT_EQ(line_review_text(feed, 3), "first");
  EXPECT_EQ(line_review_text(feed, 4), "No such line.");
}

TEST(reader_texts, Keys) {
  // Builds an input key; ctrl and shift default to off.
  auto key = [](int code, bool alt, bool ctrl = false, bool shift = false) {
    input_key k;
    k.code = code;
    k.alt = alt;
    k.ctrl = ctrl;
    k.shift = shift;
    return k;
  };
  struct {
    input_key key;
    reader_action::kind_t kind;
    int number;
  } const cases[] = {
      {key(key_f1 + 5, false), reader_action::focus_view, 0},
      {key(key_f1 + 5, false, false, true), reader_action::none, 0},  // Shift+F6 stays the game's "sf06"
      {key(key_f1 + 5, false, true), reader_action::none, 0},
      {key(key_f1 + 4, false), reader_action::none, 0},
      {key('1', true), reader_action::speak_line, 1},
      {key('9', true), reader_action::speak_line, 9},
      {key('0', true), reader_action::speak_line, 10},
      {key('1', false), reader_action::none, 0},
      {key('1', true, true), reader_action::none, 0},  // Ctrl+Alt: AltGr on some keyboards
      {key('1', true, false, true), reader_action::none, 0},
      {key('S', true), reader_action::speak_status, 0},
      {key('X', true), reader_action::speak_exits, 0},
      {key('Q', true), reader_action::stop_speech, 0},
      {key('C', true), reader_action::speak_channel, 0},
      {key('F', true), reader_action::none, 0},  // the File menu's mnemonic
      {key('S', false), reader_action::none, 0},
  };
  for (const auto& c : cases) {
    reader_action action = reader_key_action(c.key);
    EXPECT_EQ(action.kind, c.kind) << c.key.code << " alt " << c.key.alt << " ctrl " << c.key.ctrl;
    EXPECT_EQ(action.number, c.number) << c.key.code;
  }
}

TEST(reader_texts, MutePatterns) {
  mute_list muted;
  std::vector<std::string> errors;
  // A plain pattern matches anywhere in the line with case kept, and one between slashes is a
  // regular expression. "/(/" does not compile, so it gives the only error, which begins with the
  // pattern and ": ".
  muted.set({"tells you", "/^\\[(ooc|newbie)\\]/", "/(/", "Orc"}, &errors);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("/(/: ", 0), 0u) << errors[0];
  struct {
    const char* line;
    bool muted;
  } const cases[] = {
      {"Bob tells you 'hi'", true},  {"[ooc] Ann: hello", true}, {"[newbie] Ann: help", true},
      {"Ann says [ooc]", false},     {"An orc arrives.", false},  // case matters
      {"An Orc arrives.", true},     {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(muted.muted(c.line), c.muted) << c.line;
}

TEST(reader_texts, MutePatternsFromEditedText) {
  // Each line is trimmed and empty lines are dropped; a second argument caps the count, so 2 keeps
  // "a" and "b".
  EXPECT_EQ(mute_patterns_from_text("  a \n\n\tb\r\n   \nc"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(mute_patterns_from_text(""), std::vector<std::string>{});
  EXPECT_EQ(mute_patterns_from_text("a\nb\nc\nd", 2), (std::vector<std::string>{"a", "b"}));
}

TEST(reader_texts, SpeakableText) {
  struct {
    std::string in;
    std::string out;
  } const cases[] = {
      {"\x1b[1;31mred\x1b[0m plain", "red plain"},
      {"two\nlines\tand tab", "two lines and tab"},
      {"bell\x07 and \x7f", "bell and "},
      {"caf\xe9", "caf\xc3\xa9"},                 // Latin-1 byte
      {"caf\xc3\xa9", "caf\xc3\xa9"},             // already UTF-8
      {"\xe2\x82", "\xc3\xa2\xc2\x82"},           // a cut UTF-8 sequence is read as Latin-1
      {"\x1b[", ""},                              // an escape cut short
      {"\xff\x88\x88", "\xc3\xbf\xc2\x88\xc2\x88"},     // no lead byte 0xff, whatever follows
      {"\xe0\x80\x80", "\xc3\xa0\xc2\x80\xc2\x80"},     // overlong
      {"\xed\xa0\x80", "\xc3\xad\xc2\xa0\xc2\x80"},     // a surrogate
      {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},         // four bytes, valid
  };
  for (const auto& c : cases) EXPECT_EQ(speakable_text(c.in), c.out) << c.in;
}

}  // namespace
