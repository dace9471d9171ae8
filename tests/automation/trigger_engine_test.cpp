/*
 * Exercises trigger_engine on its own. set_triggers compiles a list of trigger_rule and reports
 * unusable patterns into an optional error list. process then runs one received line through the
 * triggers and refills a trigger_outcome with commands, the line to show, gag, sounds, speech and
 * messages. The small builders make rules that only send commands or only colour text.
 * all_commands flattens the per-trigger command lists so that one comparison covers every fired
 * trigger. Some tests feed several lines to one engine, because colour left open by one line
 * carries into the next.
 */
#include "automation/trigger_engine.h"

#include <gtest/gtest.h>

namespace {

trigger_rule sends(const char* pattern, const char* commands) {
  trigger_rule rule;
  rule.pattern = pattern;
  rule.commands = commands;
  return rule;
}

// With line true the whole line is coloured, not only the match.
trigger_rule colours(const char* pattern, const char* colour, bool line = false) {
  trigger_rule rule;
  rule.pattern = pattern;
  rule.highlight = colour;
  rule.highlight_line = line;
  return rule;
}

// Each fired trigger carries its own command list; these are joined in firing order.
std::vector<std::string> all_commands(const trigger_outcome& outcome) {
  std::vector<std::string> out;
  for (const trigger_outcome::fired& fired : outcome.commands) out.insert(out.end(), fired.commands.begin(), fired.commands.end());
  return out;
}

struct command_case {
  const char* pattern;
  const char* commands;
  const char* line;
  std::vector<std::string> sent;
};

TEST(trigger_engine, MatchesTextWithoutColourCodesAndFillsCapturedGroups) {
  // Traced on "You get 12 gold.": $0 is "12 gold" and $1 is "12", while both $2 and $9, which is
  // beyond the pattern's groups, are empty, giving "say 12 gold/12//".
  const command_case cases[] = {
      {"hungry", "eat bread", "You are hungry.", {"eat bread"}},
      // Plain text anywhere, case kept.
      {"hungry", "eat bread", "You are Hungry.", {}},
      // Colour codes split the words in the raw bytes, not in the text matched.
      {"You are hit", "flee", "\x1b[1;31mYou are \x1b[0;33mhit\x1b[0m!", {"flee"}},
      {"/^(\\w+) tells you '(.*)'$/", "reply $1 got: $2;nod", "Bob tells you 'hi there'", {"reply Bob got: hi there", "nod"}},
      // $0 is the whole match; a group that took no part is empty.
      {"/(\\d+) gold( coins)?/", "say $0/$1/$2/$9", "You get 12 gold.", {"say 12 gold/12//"}},
      {"/^\\d+hp>/", "heal", "\x1b[32m42hp>\x1b[0m", {"heal"}},
      // A carriage return is not part of the text.
      {"/end$/", "x", "the end\r", {"x"}},
      {"/^$/", "x", "\x1b[0m", {"x"}},
      // A byte every match needs rules lines out quickly; a caseless letter must not.
      {"/(?i)HELLO/", "x", "hello", {"x"}},
      {"/(\\w+)!$/", "x $1", "stop!", {"x stop"}},
      {"/(\\w+)!$/", "x $1", "stop.", {}},
      // Plain patterns are ruled out by their first two bytes; one byte long, never.
      {"a", "x", "cba", {"x"}},
      {"ba", "x", "cbba", {"x"}},
  };
  for (const command_case& c : cases) {
    // A fresh engine for each case, so no colour or reported state carries between cases.
    trigger_engine engine;
    std::vector<std::string> errors;
    engine.set_triggers({sends(c.pattern, c.commands)}, &errors);
    ASSERT_TRUE(errors.empty()) << c.pattern;
    trigger_outcome outcome;
    // The length is passed apart from the bytes; the text matched is the line with its colour
    // codes and carriage return left out.
    engine.process(c.line, (int)strlen(c.line), &outcome);
    EXPECT_EQ(all_commands(outcome), c.sent) << c.pattern << " on " << c.line;
    // Commands alone leave the line as it came.
    EXPECT_EQ(outcome.line, c.line);
    // No rule here gags, so every case must leave gag false.
    EXPECT_FALSE(outcome.gag);
  }
}

struct highlight_case {
  const char* name;
  std::vector<trigger_rule> rules;
  std::vector<std::string> lines;  // the last one is checked
  std::string shown;
};

TEST(trigger_engine, HighlightsWriteTheColourAndRestoreTheLineOwn) {
  // In the nested case the line's colour opens first. The match's colour and a reset wrap Bob,
  // then the line's colour is written again for the rest.
  const highlight_case cases[] = {
      {"match in plain text", {colours("Bob", "yellow")}, {"Hi Bob!"}, "Hi \x1b[0;33mBob\x1b[0m!"},
      {"match inside a coloured run: the run's colour comes back after it",
       {colours("Bob", "bright yellow")},
       {"\x1b[32mA tell from Bob here\x1b[0m"},
       "\x1b[32mA tell from \x1b[1;33mBob\x1b[0m\x1b[32m here\x1b[0m"},
      {"colour carried from an earlier line comes back",
       {colours("Bob", "red")},
       {"\x1b[36mcyan starts", "and Bob stays cyan"},
       "and \x1b[0;31mBob\x1b[0m\x1b[36m stays cyan"},
      {"a reset before the match ends the carried colour",
       {colours("Bob", "red")},
       {"\x1b[36mcyan starts", "\x1b[0mplain Bob"},
       "\x1b[0mplain \x1b[0;31mBob\x1b[0m"},
      {"whole line: its own colours give way",
       {colours("tells you", "green", true)},
       {"\x1b[35mBob\x1b[0m tells you hi"},
       "\x1b[0;32mBob tells you hi\x1b[0m"},
      {"whole line with a match coloured inside it",
       {colours("Bob", "blue"), colours("tells", "white", true)},
       {"Bob tells"},
       "\x1b[0;37m\x1b[0;34mBob\x1b[0m\x1b[0;37m tells\x1b[0m"},
      {"overlapping highlights: the earlier match wins",
       {colours("abc", "red"), colours("bcd", "blue")},
       {"abcde"},
       "\x1b[0;31mabc\x1b[0mde"},
      {"an unknown colour highlights nothing", {colours("Bob", "mauve")}, {"Bob"}, "Bob"},
  };
  for (const highlight_case& c : cases) {
    trigger_engine engine;
    // No error list is passed; the unknown colour is meant to show only as nothing highlighted.
    engine.set_triggers(c.rules, nullptr);
    trigger_outcome outcome;
    // Every line goes through the same engine, so colour left open by an earlier line affects the
    // last. Only the final outcome.line is checked.
    for (const std::string& line : c.lines) engine.process(line.data(), (int)line.size(), &outcome);
    EXPECT_EQ(outcome.line, c.shown) << c.name;
  }
}

TEST(trigger_engine, GagStopAndDisabledTriggers) {
  trigger_rule gag;
  gag.pattern = "spam";
  gag.gag = true;
  trigger_rule stop = sends("/^Alert/", "first");
  stop.stop = true;
  trigger_rule after = sends("Alert", "second");
  trigger_rule off = sends("Alert", "never");
  off.enabled = false;
  trigger_engine engine;
  // Order matters: stop comes before after, so it can keep later triggers from running on the same
  // line.
  engine.set_triggers({gag, stop, after, off}, nullptr);
  trigger_outcome outcome;
  engine.process("some spam here", 14, &outcome);
  EXPECT_TRUE(outcome.gag);
  // A gagged plain line is shown as empty.
  EXPECT_EQ(outcome.line, "");
  // A gagged line shows nothing, but hands on the colour it leaves.
  const char* coloured = "\x1b[31mred \x1b[0mspam \x1b[1;36mcyan";
  engine.process(coloured, (int)strlen(coloured), &outcome);
  EXPECT_TRUE(outcome.gag);
  EXPECT_EQ(outcome.line, "\x1b[0m\x1b[1;36m");
  // This line matches the stop trigger, so only first is sent, although after would match it too.
  engine.process("Alert: Alert", 12, &outcome);
  EXPECT_FALSE(outcome.gag);
  EXPECT_EQ(all_commands(outcome), std::vector<std::string>{"first"});
  // Without the stop the later trigger runs as well; the disabled one never.
  engine.process("An Alert", 8, &outcome);
  EXPECT_EQ(all_commands(outcome), std::vector<std::string>{"second"});
}

TEST(trigger_engine, SoundAndSpeechAreCollected) {
  trigger_rule rule;
  rule.pattern = "/tells you/";
  rule.sound = "tell";
  rule.speak = true;
  trigger_engine engine;
  engine.set_triggers({rule}, nullptr);
  trigger_outcome outcome;
  const char* line = "\x1b[33mBob tells you hi\x1b[0m";
  // The line is coloured, but the speech should come out without its codes.
  engine.process(line, (int)strlen(line), &outcome);
  EXPECT_EQ(outcome.sounds, std::vector<std::string>{"tell"});
  // Speech gets the text without colour codes.
  EXPECT_EQ(outcome.speech, std::vector<std::string>{"Bob tells you hi"});
}

TEST(trigger_engine, BrokenPatternsAreNamedWithTheErrorAndItsPosition) {
  struct {
    const char* pattern;
    const char* message;
  } cases[] = {
      {"/(abc/", "Trigger /(abc/ not used: missing closing parenthesis at offset 4."},
      {"/a{2,1}/", "Trigger /a{2,1}/ not used: numbers out of order in {} quantifier at offset 5."},
      {"/[z-a]/", "Trigger /[z-a]/ not used: range out of order in character class at offset 3."},
  };
  for (const auto& c : cases) {
    trigger_engine engine;
    std::vector<std::string> errors;
    // A broken pattern beside a working one gives exactly one error, naming the broken pattern and
    // the offset of its fault.
    engine.set_triggers({sends(c.pattern, "x"), sends("fine", "y")}, &errors);
    ASSERT_EQ(errors.size(), 1u) << c.pattern;
    EXPECT_EQ(errors[0], c.message);
    // The others still work.
    trigger_outcome outcome;
    // This line contains the broken pattern's text, yet only the working trigger fires.
    engine.process("fine (abc", 9, &outcome);
    EXPECT_EQ(all_commands(outcome), std::vector<std::string>{"y"});
  }
}

TEST(trigger_engine, CatastrophicPatternIsStoppedByTheMatchLimitOnce) {
  trigger_engine engine;
  // A's or aa's repeated up to the end leave very many ways to split a run of a's. The final b
  // makes every one fail, which is meant to reach the match limit.
  engine.set_triggers({sends("/^(a|aa)+$/", "never"), sends("/b$/", "after")}, nullptr);
  std::string line(60, 'a');
  line += 'b';
  trigger_outcome outcome;
  engine.process(line.data(), (int)line.size(), &outcome);
  ASSERT_EQ(outcome.messages.size(), 1u);
  EXPECT_NE(outcome.messages[0].find("took too long"), std::string::npos);
  // The next trigger still ran on the line.
  EXPECT_EQ(all_commands(outcome), std::vector<std::string>{"after"});
  // Reported once per trigger, not once per line.
  engine.process(line.data(), (int)line.size(), &outcome);
  // process clears the messages on each call, and a limit already reported for this trigger is not
  // reported again.
  EXPECT_TRUE(outcome.messages.empty());
  // An ordinary line still matches it.
  engine.process("aaaa", 4, &outcome);
  // The limit only stopped that one search; a short line still matches the same trigger.
  EXPECT_EQ(all_commands(outcome), std::vector<std::string>{"never"});
}

}  // namespace
