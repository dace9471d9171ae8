/*
 * Drives automation_commands with typed "//" command lines and checks two things: the text each
 * command prints, and the rule lists it leaves in an automation_rules that player_automation is
 * attached to. The fixture sends the print callback into printed and the change callback into a
 * counter, so a test sees what the player would read and how many edits were reported. The static
 * helpers, split_arrow and help_lines, are tested on their own, without the fixture.
 */
#include "automation/automation_commands.h"

#include <gtest/gtest.h>

#include "automation/automation_test_support.h"

namespace {

class automation_commands_test : public ::testing::Test {
 protected:
  // The tests read rules directly after running commands, so the rules are attached before the
  // first command runs.
  void SetUp() override { automation.attach(&rules); }
  // Runs a command line; returns what it printed.
  std::string run(const char* text) {
    // Cleared first, so the returned text holds only this command's output.
    printed.clear();
    // Every line here is expected to count as a recognised command, even ones that only print a
    // usage message.
    EXPECT_TRUE(commands.run(text)) << text;
    return printed;
  }

  recording_automation_host host;
  // Built from host, so host must be declared above it, because members are initialised in
  // declaration order.
  player_automation automation{host};
  automation_rules rules;
  std::string printed;
  // Counts change notifications only. Listing, failed removals and rejected input leave it alone.
  int changes = 0;
  // Declared last because it binds a reference to automation and its callbacks use printed and
  // changes.
  automation_commands commands{automation, [this](const std::string& line) { printed += line; }, [this] { changes++; }};
};

TEST_F(automation_commands_test, AliasesAreAddedListedAndRemoved) {
  EXPECT_EQ(run("//alias"), "\nAliases:\n  (none)\n");
  EXPECT_EQ(run("//alias k kill $1;look"), "\nAlias k = kill $1;look\n");
  EXPECT_EQ(run("//alias k"), "\nAlias k = kill $1;look\n");
  // The two spaces after the name still give "kill $*", and redefining k replaces its expansion.
  EXPECT_EQ(run("//alias k  kill $*"), "\nAlias k = kill $*\n");
  // The redefinition replaced the entry rather than adding a second one.
  ASSERT_EQ(rules.aliases.size(), 1u);
  EXPECT_TRUE(automation.aliases().is_alias("k orc"));
  EXPECT_EQ(run("//disable alias k"), "\nAlias k disabled.\n");
  EXPECT_FALSE(automation.aliases().is_alias("k orc"));
  EXPECT_EQ(run("//alias"), "\nAliases:\n  k = kill $* (disabled)\n");
  EXPECT_EQ(run("//unalias k"), "\nAlias k removed.\n");
  EXPECT_EQ(run("//unalias k"), "\nNo alias k.\n");
  EXPECT_EQ(run("//alias //x y"), "\nAn alias name may not begin with //.\n");
  // Four edits: the two definitions, the disable and the first removal. The listings, the second
  // removal and the name starting with // add nothing.
  EXPECT_EQ(changes, 4);
}

TEST_F(automation_commands_test, TriggerFormsShareOnePatternsRule) {
  run("//trigger /^(\\w+) tells you/ => reply $1 ok");
  run("//gag spam");
  run("//highlight /^(\\w+) tells you/ => bright yellow");
  run("//highlight Bob => red line");
  run("//triggersound Bob => bell");
  run("//triggerspeak Bob");
  run("//triggerstop Bob");
  // Seven commands name only three distinct patterns, and each form edits the trigger with its
  // pattern, so three rules remain.
  ASSERT_EQ(rules.triggers.size(), 3u);
  EXPECT_EQ(rules.triggers[0].commands, "reply $1 ok");
  EXPECT_EQ(rules.triggers[0].highlight, "bright yellow");
  EXPECT_TRUE(rules.triggers[1].gag);
  EXPECT_TRUE(rules.triggers[2].highlight_line);
  // Each trigger is listed in the order it was made, with its commands after "=>" and each flag in
  // brackets.
  EXPECT_EQ(run("//trigger"),
            "\nTriggers:"
            "\n  /^(\\w+) tells you/ => reply $1 ok [bright yellow]"
            "\n  spam [gag]"
            "\n  Bob [red line] [sound bell] [speak] [stop]"
            "\n");
  // With no argument, //gag lists only the triggers that gag.
  EXPECT_EQ(run("//gag"), "\nGags:\n  spam [gag]\n");
  EXPECT_EQ(run("//untrigger spam"), "\nTrigger spam removed.\n");
  EXPECT_EQ(run("//untrigger spam"), "\nNo trigger spam.\n");
  // Two triggers remain after spam goes, so has_triggers stays true.
  EXPECT_TRUE(automation.has_triggers());
}

TEST_F(automation_commands_test, BadInputGetsAClearMessageAndChangesNothing) {
  struct {
    const char* typed;
    const char* printed;
  } cases[] = {
      {"//trigger (abc => x", nullptr},
      {"//trigger /(abc/ => x", "\nPattern /(abc/ not usable: missing closing parenthesis at offset 4.\n"},
      {"//trigger hello", "\nUsage: //trigger PATTERN => COMMANDS\n"},
      {"//trigger => x", "\nUsage: //trigger PATTERN => COMMANDS\n"},
      {"//highlight Bob => mauve", nullptr},
      {"//timer x => y", "\nUsage: //timer SECONDS => COMMANDS (SECONDS a whole number from 1)\n"},
      {"//timer 0 => y", "\nUsage: //timer SECONDS => COMMANDS (SECONDS a whole number from 1)\n"},
      {"//untimer 3", "\nUsage: //untimer NUMBER (from //timer's list) or //untimer all\n"},
      {"//enable trigger nothing", "\nNo trigger nothing.\n"},
      {"//disable", "\nUsage: //disable alias NAME | trigger PATTERN | timer NUMBER\n"},
  };
  for (const auto& c : cases) {
    std::string shown = run(c.typed);
    // A null expected text means only that the command must change nothing; its message is not
    // compared.
    if (c.printed) {
      EXPECT_EQ(shown, c.printed) << c.typed;
    }
  }
  // A plain pattern with a parenthesis is fine: only "/.../" is a regular expression.
  ASSERT_EQ(rules.triggers.size(), 1u);
  // The first case made the only trigger; every other case was rejected.
  EXPECT_EQ(rules.triggers[0].pattern, "(abc");
  EXPECT_NE(run("//highlight Bob => mauve").find("Unknown colour mauve"), std::string::npos);
  EXPECT_EQ(rules.triggers.size(), 1u);
  // Both //timer cases were rejected, so no timer exists.
  EXPECT_TRUE(rules.timers.empty());
}

TEST_F(automation_commands_test, TimersAreNumberedInTheirList) {
  run("//timer 60 => drink water");
  run("//timer 5 => look;score");
  EXPECT_EQ(run("//timer"), "\nTimers:\n  1: every 60 s => drink water\n  2: every 5 s => look;score\n");
  EXPECT_EQ(run("//disable timer 2"), "\nTimer 2 disabled.\n");
  EXPECT_EQ(run("//untimer 1"), "\nTimer 1 removed.\n");
  // Numbers are list positions: once timer 1 is removed, the 5-second timer becomes 1 and keeps
  // its disabled state.
  EXPECT_EQ(run("//timer"), "\nTimers:\n  1: every 5 s => look;score (disabled)\n");
  EXPECT_EQ(run("//untimer all"), "\nAll timers removed.\n");
}

TEST(automation_commands, ArrowInsideARegularExpressionBelongsToIt) {
  struct {
    const char* argument;
    const char* left;
    const char* right;
  } cases[] = {
      {"hello => wave", "hello", "wave"},
      {"/a => b/ => c", "/a => b/", "c"},
      {"/x/=>y", "/x/", "y"},
      {"a=>b=>c", "a", "b=>c"},
  };
  // The first "=>" outside a /.../ pattern splits the argument, with spaces around it trimmed, so
  // "a=>b=>c" keeps the later arrow on the right.
  for (const auto& c : cases) {
    std::string left, right;
    ASSERT_TRUE(automation_commands::split_arrow(c.argument, &left, &right)) << c.argument;
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(right, c.right);
  }
  std::string left, right;
  EXPECT_FALSE(automation_commands::split_arrow("no arrow", &left, &right));
  // An unclosed slash runs to the end of the text, so no arrow outside it is found.
  EXPECT_FALSE(automation_commands::split_arrow("/unclosed => x", &left, &right));
}

TEST(automation_commands, EveryCommandIsInTheHelpText) {
  std::string help;
  // help_lines ends with a null pointer. The joined text must hold each command at the start of a
  // line, followed by a space.
  for (const char* const* line = automation_commands::help_lines; *line; line++) help += *line;
  for (const char* word : {"//alias", "//unalias", "//trigger", "//gag", "//highlight", "//triggersound", "//triggerspeak",
                           "//triggerstop", "//untrigger", "//timer", "//untimer", "//enable", "//disable"})
    EXPECT_NE(help.find(std::string("\n") + word + " "), std::string::npos) << word;
}

}  // namespace
