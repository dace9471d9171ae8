/*
 * Checks reader_line_feed by appending text in pieces and taking a batch per tick; a batch holds
 * text for the mirror, a restart flag that throws the old mirror text away, the lines to announce
 * and a count of lines skipped. A table of cases runs each through a fresh feed, joins the mirror
 * text and gathers every announced line, then compares both with the expected result. Other tests
 * check that a flood is capped to the feed's size, that an overlong line is cut, and how
 * recent_line counts back from a standing prompt.
 */
#include "reader/reader_line_feed.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One step: text shown (split into the given pieces), then `ticks` ticks, whose batches are
// gathered.
struct step {
  // Pieces are appended in order before any tick of the step is taken.
  std::vector<std::string> pieces;
  int ticks;
};

// One table row: a name for failure messages, the steps, and the expected mirror text and
// announced lines.
struct feed_case {
  const char* name;
  std::vector<step> steps;
  std::string mirror;                // everything the mirror got, batches joined
  std::vector<std::string> lines;    // everything announced, in order
};

// A restart batch drops all mirror text gathered so far; any other batch appends to it. so_far is
// taken by value, so the caller's string changes only through the return.
std::string mirror_of(const reader_line_feed::tick_batch& batch, std::string so_far) {
  if (batch.mirror_restart) so_far.clear();
  return so_far + batch.mirror_text;
}

TEST(reader_line_feed, MirrorAndAnnouncedLinesFollowTheScreen) {
  const feed_case cases[] = {
      {"a line split across pieces", {{{"You se", "e an o", "rc.\n"}, 1}}, "You see an orc.", {"You see an orc."}},
      {"carriage returns, bells and escape bytes go; tabs become blanks",
       {{{"a\tb\r\n", "\x07""c\x1b""d\n"}, 1}}, "a b\ncd", {"a b", "cd"}},
      {"empty lines keep their place in the mirror and are not lost",
       {{{"one\n\n\ntwo\n"}, 1}}, "one\n\n\ntwo", {"one", "", "", "two"}},
      {"a prompt is announced once it stood a tick",
       {{{"HP:10> "}, 1}, {{}, 1}, {{}, 3}}, "HP:10> ", {"HP:10> "}},
      {"a prompt still growing waits",
       {{{"HP:"}, 1}, {{"10> "}, 1}, {{}, 1}}, "HP:10> ", {"HP:10> "}},
      {"a prompt announced is not announced again when its line ends",
       {{{"HP:10> "}, 2}, {{"\n"}, 1}, {{"next\n"}, 1}}, "HP:10> \nnext", {"HP:10> ", "next"}},
      {"text after an announced prompt announces the whole line",
       {{{"HP:10> "}, 2}, {{"look\n"}, 1}}, "HP:10> look", {"HP:10> ", "HP:10> look"}},
      {"lines across ticks join in the mirror with one line break",
       {{{"first\n"}, 1}, {{"second\n"}, 1}}, "first\nsecond", {"first", "second"}},
  };
  for (const feed_case& c : cases) {
    // Each case gets its own feed of size 100, so no case sees another's lines.
    reader_line_feed feed(100);
    std::string mirror;
    std::vector<std::string> lines;
    for (const step& s : c.steps) {
      for (const std::string& piece : s.pieces) feed.append(piece.data(), (int)piece.size());
      for (int t = 0; t < s.ticks; t++) {
        reader_line_feed::tick_batch batch = feed.take_tick();
        mirror = mirror_of(batch, mirror);
        lines.insert(lines.end(), batch.lines.begin(), batch.lines.end());
      }
    }
    EXPECT_EQ(mirror, c.mirror) << c.name;
    EXPECT_EQ(lines, c.lines) << c.name;
  }
}

TEST(reader_line_feed, AFloodKeepsOnlyTheNewestLinesAndCountsTheRest) {
  reader_line_feed feed(10);
  std::string text;
  for (int i = 0; i < 1000; i++) text += "line " + std::to_string(i) + "\n";
  feed.append(text.data(), (int)text.size());
  reader_line_feed::tick_batch batch = feed.take_tick();
  EXPECT_TRUE(batch.mirror_restart);
  // The newest ten lines, nothing older.
  EXPECT_EQ(batch.mirror_text.find("line 989"), std::string::npos);
  EXPECT_EQ(batch.mirror_text.rfind("line 990", 0), 0u) << batch.mirror_text.substr(0, 40);
  EXPECT_NE(batch.mirror_text.find("line 999"), std::string::npos);
  ASSERT_EQ(batch.lines.size(), reader_line_feed::lines_per_tick);
  EXPECT_EQ(batch.lines.front(), "line 0");
  EXPECT_EQ(batch.skipped, 1000 - reader_line_feed::lines_per_tick);
  EXPECT_EQ(feed.kept(), 10u);
  // The next tick starts afresh.
  reader_line_feed::tick_batch next = feed.take_tick();
  EXPECT_FALSE(next.mirror_restart);
  EXPECT_TRUE(next.lines.empty());
  EXPECT_EQ(next.skipped, 0u);
}

TEST(reader_line_feed, AnOverlongLineIsCut) {
  reader_line_feed feed(10);
  std::string text(reader_line_feed::longest_line + 500, 'x');
  text += "\n";
  feed.append(text.data(), (int)text.size());
  reader_line_feed::tick_batch batch = feed.take_tick();
  ASSERT_EQ(batch.lines.size(), 1u);
  EXPECT_EQ(batch.lines[0].size(), reader_line_feed::longest_line);
}

TEST(reader_line_feed, RecentLinesCountTheStandingPromptFirst) {
  // A feed of size 3 given four lines and a standing prompt: going back 1 gives the prompt, 2 to 4
  // give d, c and b, and "a" is past reach. Back 0, back 5 and back -1 give null.
  reader_line_feed feed(3);
  const char text[] = "a\nb\nc\nd\nprompt> ";
  feed.append(text, (int)sizeof text - 1);
  struct {
    int back;
    const char* line;  // null: none
  } const cases[] = {{0, nullptr}, {1, "prompt> "}, {2, "d"}, {3, "c"}, {4, "b"}, {5, nullptr}, {-1, nullptr}};
  for (const auto& c : cases) {
    const std::string* line = feed.recent_line(c.back);
    if (!c.line)
      EXPECT_EQ(line, nullptr) << c.back;
    else if (!line)
      ADD_FAILURE() << "no line " << c.back;
    else
      EXPECT_EQ(*line, c.line) << c.back;
  }
}

}  // namespace
