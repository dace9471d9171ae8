// The client's own texts of the Help, Themes and Online Info menus, and the font size steps.
#include <gtest/gtest.h>

#include <string>

#include "app/help_texts.h"
#include "app/command_test_support.h"

namespace {

// A newline followed by 53 characters: 54 in all, as the first test checks.
const std::string rule = "\n=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=";

// Each search restarts one past the last match, so overlapping occurrences are counted too.
size_t count_of(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) n++;
  return n;
}

}  // namespace

TEST(HelpTexts, TheRuleIsYellowAndTheColourReturnsToWhite) {
  ASSERT_EQ(rule.size(), 54u);
  recording_text_output out;
  // The separator is three recorded steps: a colour change, the rule as text, and a colour change
  // back.
  write_help_separator(out);
  EXPECT_EQ(out.steps, (std::vector<std::string>{"colors:1,51", "text:" + rule, "colors:0,55"}));
}

TEST(HelpTexts, KeyboardHelpNamesTheFunctionKeysOnlyWhilePlaying) {
  for (bool playing : {false, true}) {
    SCOPED_TRACE(playing);
    recording_text_output out;
    write_keyboard_help(out, playing);
    const std::string& text = out.shown;
    // rfind from position 0 is a prefix test. The text must open with a newline, the rule and the
    // heading, followed at once by the PgUp/PgDn line.
    EXPECT_EQ(text.rfind("\n" + rule + "\nKeyboard controls you can use with this client:\n\nPgUp/PgDn", 0), 0u);
    // Exactly two rules: one opening the text and one closing it.
    EXPECT_EQ(count_of(text, rule), 2u);
    EXPECT_NE(text.find("\nControl \\         - (abort) erase current line and stop all aliases"), std::string::npos);
    // The function-key line must appear when playing and be absent otherwise.
    EXPECT_EQ(text.find("F1-F12            - trigger aliases 'f01' through 'f12'") != std::string::npos, playing);
    // The history line comes last, after the function keys when they are named.
    std::string ending = "\nUp/Down           - look through previous commands" + rule + "\n";
    // Guards the substr below from an offset that would underflow on a short text.
    ASSERT_GE(text.size(), ending.size());
    EXPECT_EQ(text.substr(text.size() - ending.size()), ending);
  }
}

TEST(HelpTexts, VersionTextShowsTheLauncherOnlyWhenKnown) {
  struct version_case {
    const char* launcher;
    const char* expected_middle;
  };
  const version_case cases[] = {
      {"", "\nVandrel Client Version: 1.2\nClient config directory:   /home/p/.vandrel\n"},
      {"3.1",
       "\nVandrel Client Version: 1.2\nLauncher Version:          3.1\nClient config directory:   /home/p/.vandrel\n"},
  };
  for (const version_case& c : cases) {
    recording_text_output out;
    write_version_text(out, "1.2", c.launcher, "/home/p/.vandrel");
    // The middle is framed by a newline and rule before, and a rule and newline after. An empty
    // launcher string leaves out the Launcher Version line.
    EXPECT_EQ(out.shown, "\n" + rule + c.expected_middle + rule + "\n") << c.launcher;
  }
}

TEST(HelpTexts, InGameHelpSaysWhyItIsNotThereYet) {
  const std::string tail = "\n(The on-line help is the same, you could try there instead.)\n" + rule + "\n";
  recording_text_output offline, connected;
  // Only the first sentence depends on the connection flag; both texts end with the same tail.
  write_ingame_help_unavailable(offline, false);
  write_ingame_help_unavailable(connected, true);
  EXPECT_EQ(offline.shown, "\n" + rule + "\n\nYou must be connected to the server to view the in-game help." + tail);
  EXPECT_EQ(connected.shown,
            "\n" + rule + "\n\nSorry, but in-game help isn't available until after you have logged in." + tail);
}

// Settings 0 to 3 each have a message. -1 and 4 lie outside that range, print nothing and return
// false.
TEST(HelpTexts, FontColourSchemesByTheirSettingValue) {
  const struct {
    int setting;
    const char* shown;
  } cases[] = {
      {0, "\n\nFuture text will now use default ansi colors.\n\n"},
      {1, "\n\nFuture text will now use bright ansi colors.\n\n"},
      {2, "\n\nFuture text will now use ZMud-style ansi colors.\n\n"},
      {3, "\n\nFuture text will now use GMud-style ansi colors.\n\n"},
      {-1, ""},
      {4, ""},
  };
  for (const auto& c : cases) {
    recording_text_output out;
    // *c.shown != 0 is true only for a non-empty expected text, so the return value must match
    // whether anything was printed.
    EXPECT_EQ(write_font_colors_message(out, c.setting), *c.shown != 0) << c.setting;
    EXPECT_EQ(out.shown, c.shown) << c.setting;
  }
}

TEST(HelpTexts, WebLinksGoToTheSiteOrTheReferenceServer) {
  const struct {
    int id;
    const char* address;
    const char* message;
  } cases[] = {
      {6078, "http://web.test/?vc", "\nOpening the main Vandrel web page in your browser..."},
      {6079, "http://web.test/forum", "\nOpening the Vandrel Player Forums in your browser..."},
      {6081, "http://web.test:8080/help", "\nOpening the help page search engine in your browser..."},
      {6082, "http://web.test/maps?vc", "\nOpening the Vandrel Maps page in your web browser..."},
      {6083, "http://web.test:8080/shops", "\nOpening the Vandrel Stores and Shops page in your web browser..."},
      {6084, "http://web.test:8080/spells", "\nOpening the Vandrel Spells and Skills page in your web browser..."},
      {6085, "http://web.test/quests?vc", "\nOpening the Vandrel Quest Guides in your web browser..."},
      {6087, "http://web.test:8080/rules", "\nOpening the Vandrel Rules in your web browser..."},
      {6088, "http://web.test:8080/commands", "\nOpening the Vandrel Command list in your web browser..."},
      {6089, "http://web.test:8080/socials", "\nOpening the Vandrel Social list in your web browser..."},
      {6090, "http://web.test:8080/faq", "\nOpening the Vandrel FAQ in your web browser..."},
      {6091, "http://web.test:8080/changes", "\nOpening the Vandrel Changelog in your web browser..."},
  };
  for (const auto& c : cases) {
    const web_link* link = find_web_link(c.id);
    ASSERT_NE(link, nullptr) << c.id;
    // The host passed in goes into each address. Some entries add a port and some a query, so both
    // the table and web_link_address are checked.
    EXPECT_EQ(web_link_address(*link, "web.test"), c.address);
    EXPECT_STREQ(link->message, c.message);
  }
  // The ids around them are other items.
  for (int id : {6077, 6080, 6086, 6092}) EXPECT_EQ(find_web_link(id), nullptr) << id;
}

// A step by delta is clamped to 3..150. apply is false whenever the requested size falls outside
// that range. So {2, -1} gives 3 but does not apply it, while {4, -1} applies 3.
TEST(HelpTexts, FontSizeStepsStopAtThreeAndAtTheLargestTheSettingsKeep) {
  const struct {
    int size, delta, expected;
    bool apply;
  } cases[] = {
      {8, 1, 9, true},    {8, -1, 7, true},   {4, -1, 3, true},    {3, -1, 3, false},
      {2, -1, 3, false},  {149, 1, 150, true}, {150, 1, 150, false},
  };
  for (const auto& c : cases) {
    font_size_step step = step_text_font_size(c.size, c.delta);
    EXPECT_EQ(step.size, c.expected) << c.size << " " << c.delta;
    EXPECT_EQ(step.apply, c.apply) << c.size << " " << c.delta;
  }
}
