/*
 * Tests the filter that takes socket text on its way to a display, holds an unfinished line until
 * it can be matched against trigger rules, drops gagged lines and runs a matched rule's commands
 * and sound after the line is shown. The fixture chains a recording display and a recording host
 * through player_automation into the filter. use() installs the rules and is called before any
 * feed(). The cases cover plain pass-through, lines split across reads, a held prompt released by
 * flush_partial_line, the order of client text, the longest_line limit and tags taken out by the
 * stream parser first.
 */
#include "automation/triggered_text_output.h"

#include <gtest/gtest.h>

#include "automation/automation_test_support.h"
#include "net/stream_parser.h"

namespace {

class triggered_text_output_test : public ::testing::Test {
 protected:
  // Replaces the whole rule list and attaches it, so the automation matches against the new rules
  // from the next feed on.
  void use(std::vector<trigger_rule> triggers) {
    rules.triggers = std::move(triggers);
    automation.attach(&rules);
  }
  // One call is one socket read; the size is cast because the filter takes an int length.
  void feed(const std::string& bytes) { filtered.display_socket_data(bytes.data(), (int)bytes.size()); }

  // Members are built in declaration order, so display and host exist before automation and
  // filtered take references to them.
  recording_text_output display;
  recording_automation_host host;
  player_automation automation{host};
  automation_rules rules;
  triggered_text_output filtered{display, automation};
};

// A rule that only hides matching lines, with no commands or sound.
trigger_rule gag(const char* pattern) {
  trigger_rule rule;
  rule.pattern = pattern;
  rule.gag = true;
  return rule;
}

TEST_F(triggered_text_output_test, WithoutTriggersEveryByteGoesStraightThrough) {
  use({});
  // With no rules even a line without its newline is shown at once, and nothing is held back.
  feed("half a li");
  EXPECT_EQ(display.shown, "half a li");
  EXPECT_EQ(filtered.held_bytes(), 0u);
}

TEST_F(triggered_text_output_test, GagRemovesTheWholeLineEvenWhenSplitAcrossReads) {
  use({gag("spam")});
  // "spam" is split over the first two reads and its line ends two reads later, yet the whole line
  // "spam here" disappears and the lines on either side stay whole.
  for (std::string piece : {"keep\r\nsp", "am he", "re\r\nalso ", "kept\r\n"}) feed(piece);
  EXPECT_EQ(display.shown, "keep\r\nalso kept\r\n");
}

TEST_F(triggered_text_output_test, PromptIsHeldUntilTheDelayThenMatched) {
  trigger_rule on_prompt;
  on_prompt.pattern = "/^(\\d+)hp >$/";
  on_prompt.commands = "say low $1";
  use({on_prompt});
  // The prompt has no newline, so it is neither shown nor matched yet.
  feed("line\n42hp >");
  EXPECT_EQ(display.shown, "line\n");
  EXPECT_TRUE(filtered.has_partial_line());
  EXPECT_TRUE(host.commands.empty());
  // Flushing shows the held prompt and then matches it; the captured 42 fills $1.
  filtered.flush_partial_line();
  EXPECT_EQ(display.shown, "line\n42hp >");
  EXPECT_EQ(host.commands, std::vector<std::string>{"say low 42"});
  EXPECT_FALSE(filtered.has_partial_line());
}

TEST_F(triggered_text_output_test, ClientTextComesAfterTheHeldPrompt) {
  use({gag("never")});
  // The held prompt does not match the rule, so it is shown ahead of the client's own text rather
  // than after it.
  feed("prompt> ");
  filtered.output_text("message");
  EXPECT_EQ(display.shown, "prompt> message");
}

TEST_F(triggered_text_output_test, ActionsRunAfterTheLineIsShown) {
  trigger_rule answer;
  answer.pattern = "knocks";
  // The semicolon splits the commands, and the host receives them in order.
  answer.commands = "open door;bow";
  answer.sound = "door";
  use({answer});
  // "next" has no newline and stays held, while the finished line is already shown and its actions
  // have run.
  feed("Bob knocks.\nnext");
  EXPECT_EQ(display.shown, "Bob knocks.\n");
  EXPECT_EQ(host.commands, (std::vector<std::string>{"open door", "bow"}));
  EXPECT_EQ(host.sounds, std::vector<std::string>{"door"});
}

TEST_F(triggered_text_output_test, EndlessLineIsShownAtTheLimit) {
  use({gag("never")});
  // With no newline in sight, the first longest_line bytes are shown once the limit is reached and
  // the last 10 stay held.
  feed(std::string(triggered_text_output::longest_line + 10, 'x'));
  EXPECT_EQ(display.shown.size(), triggered_text_output::longest_line);
  EXPECT_EQ(filtered.held_bytes(), 10u);
}

// The tag inside a gagged line is parsed before the text reaches the filter: it still acts.
class tag_and_text : public stream_sink {
 public:
  explicit tag_and_text(text_output& out) : out(out) {}
  void text_run(const char* data, int length) override { out.display_socket_data(data, length); }
  // Each tag is recorded as name=data, so the test can check that it arrived exactly once.
  void tag(const char* name, const char* data, int) override { tags.push_back(std::string(name) + "=" + data); }
  // The sink ignores all its other events.
  void bell() override {}
  void echo(bool) override {}
  void telnet_reply(const char*, int) override {}
  text_output& out;
  std::vector<std::string> tags;
};

TEST_F(triggered_text_output_test, GagOfATagCarryingLineKeepsTheTag) {
  use({gag("You feel")});
  quor_stream_parser parser;
  tag_and_text sink(filtered);
  std::string stream = "before\nYou feel ;shp;50 100;ehp; better\nafter\n";
  // Split at every byte as well as whole.
  for (size_t n = 0; n < stream.size(); n++) parser.process_socket_data(stream.data() + n, 1, sink);
  // The gagged line is gone from the display, while its tag was still delivered once.
  EXPECT_EQ(display.shown, "before\nafter\n");
  EXPECT_EQ(sink.tags, std::vector<std::string>{"hp=50 100"});
}

}  // namespace
