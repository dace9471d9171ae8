/*
 * Checks that a character's automation rules go into the character file and come back unchanged.
 * written serialises a char_config through string_writer, and read_back parses that text again.
 * Comparing a second write with the first proves a byte-for-byte round trip. Other tests cover a
 * file with no rules, text in several scripts, muted lines on their own, a reader that skips the
 * element, and damaged entries.
 */
#include "config/automation_xml.h"

#include <gtest/gtest.h>

#include "config/char_config_xml.h"
#include "config/xml_test_support.h"

namespace {

std::string written(const char_config& config) {
  string_writer writer;
  write_char_config(writer, config);
  return writer.written;
}

// Takes the outer tag itself, expecting read_tag to return 1, then hands the remaining children to
// read_char_config_children.
char_config read_back(const std::string& text) {
  string_reader reader(text);
  char tag[100];
  char_config config;
  EXPECT_EQ(reader.read_tag(tag, sizeof tag), 1);
  read_char_config_children(reader, &config);
  return config;
}

// Sets every field to a non-default value, including an expansion with < and &, so a round trip
// shows that escaping and each flag survive.
automation_rules some_rules() {
  automation_rules rules;
  rules.aliases.push_back({"k", "kill $1;look <here> & there", true});
  rules.aliases.push_back({"off", "x", false});
  trigger_rule rule;
  rule.pattern = "/^(\\w+) tells you '(.*)'$/";
  rule.commands = "reply $1";
  rule.highlight = "bright yellow";
  rule.highlight_line = true;
  rule.gag = true;
  rule.sound = "tell";
  rule.speak = true;
  rule.stop = true;
  rule.enabled = false;
  rules.triggers.push_back(rule);
  rules.timers.push_back({30, "drink;eat", true});
  return rules;
}

TEST(automation_xml, FileWithoutAutomationHasNoNewElement) {
  char_config config;
  std::string text = written(config);
  // With empty rules nothing containing the word automation is written at all.
  EXPECT_EQ(text.find("automation"), std::string::npos);
  // And it reads back to the same bytes.
  EXPECT_EQ(written(read_back(text)), text);
}

TEST(automation_xml, RulesRoundTripThroughTheCharacterFile) {
  char_config config;
  config.font_size = 12;
  config.automation = some_rules();
  std::string text = written(config);
  char_config again = read_back(text);
  // Comparing the written text, not the fields one by one, catches any field that is lost or
  // changed.
  EXPECT_EQ(written(again), text);
  ASSERT_EQ(again.automation.aliases.size(), 2u);
  EXPECT_EQ(again.automation.aliases[0].expansion, "kill $1;look <here> & there");
  EXPECT_FALSE(again.automation.aliases[1].enabled);
  ASSERT_EQ(again.automation.triggers.size(), 1u);
  const trigger_rule& rule = again.automation.triggers[0];
  EXPECT_EQ(rule.pattern, "/^(\\w+) tells you '(.*)'$/");
  EXPECT_TRUE(rule.highlight_line && rule.gag && rule.speak && rule.stop && !rule.enabled);
  ASSERT_EQ(again.automation.timers.size(), 1u);
  EXPECT_EQ(again.automation.timers[0].seconds, 30);
  // The setting outside automation survives too, so the new element does not disturb its
  // neighbours.
  EXPECT_EQ(again.font_size, 12);
}

// Rules and names in any script come back byte for byte: a character file keeps what it stores.
TEST(automation_xml, TextInAnyScriptRoundTrips) {
  char_config config;
  popup_geometry popup;
  // Combined with < and & so that escaping and multi-byte text are tested together.
  popup.name = "\xd0\x9a\xd0\xb0\xd1\x80\xd1\x82\xd0\xb0 \xe2\x94\x80 <&>";
  config.popup_window_list.push_back(popup);
  config.automation.aliases.push_back({"\xc3\xa9", "dis \xc3\xa0 tous: caf\xc3\xa9 cr\xc3\xa8me", true});
  trigger_rule rule;
  rule.pattern = "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82 (.*)";
  rule.commands = "say \xe4\xbd\xa0\xe5\xa5\xbd \xe2\x94\x80 \xf0\x9f\x98\x80";
  config.automation.triggers.push_back(rule);
  config.automation.timers.push_back({30, "say \xc3\xbc\xc3\x9f", true});
  std::string text = written(config);
  char_config again = read_back(text);
  EXPECT_EQ(written(again), text);
  ASSERT_EQ(again.popup_window_list.size(), 1u);
  EXPECT_EQ(again.popup_window_list[0].name, popup.name);
  ASSERT_EQ(again.automation.aliases.size(), 1u);
  EXPECT_EQ(again.automation.aliases[0].name, "\xc3\xa9");
  EXPECT_EQ(again.automation.aliases[0].expansion, config.automation.aliases[0].expansion);
  ASSERT_EQ(again.automation.triggers.size(), 1u);
  EXPECT_EQ(again.automation.triggers[0].pattern, rule.pattern);
  EXPECT_EQ(again.automation.triggers[0].commands, rule.commands);
  ASSERT_EQ(again.automation.timers.size(), 1u);
  EXPECT_EQ(again.automation.timers[0].commands, "say \xc3\xbc\xc3\x9f");
}

TEST(automation_xml, MutedLinesAloneAreKeptAndRoundTrip) {
  char_config config;
  // Muted entries alone, with no alias, trigger or timer, are enough for the element to be
  // written.
  config.automation.muted = {"/^\\[ooc\\] <.*>$/", "tells you & more"};
  std::string text = written(config);
  EXPECT_NE(text.find("<automation>"), std::string::npos);
  char_config again = read_back(text);
  EXPECT_EQ(again.automation.muted, config.automation.muted);
  EXPECT_EQ(written(again), text);
}

TEST(automation_xml, AReaderThatDoesNotKnowTheElementSkipsItWhole) {
  char_config config;
  config.automation = some_rules();
  std::string text = written(config);
  // What an earlier version does with an element it does not know: skip_data, then go on.
  string_reader reader(text);
  char tag[100];
  // Past the outer tag, each child tag is read and its contents skipped, as a reader that does not
  // know them would do.
  ASSERT_EQ(reader.read_tag(tag, sizeof tag), 1);
  std::vector<std::string> seen;
  while (reader.read_tag(tag, sizeof tag)) {
    seen.push_back(tag);
    reader.skip_data();
  }
  ASSERT_FALSE(seen.empty());
  // automation is the last child written.
  EXPECT_EQ(seen.back(), "automation");
  // Only newlines remain, so skipping left nothing of the element behind.
  EXPECT_EQ(reader.rest().find_first_not_of("\n"), std::string::npos);
}

TEST(automation_xml, DamagedEntriesAreLeftOut) {
  std::string text =
      "<single_config>\n<automation>\n"
      "<alias><expansion>no name</expansion></alias>\n"
      "<trigger><commands>no pattern</commands></trigger>\n"
      "<trigger><pattern>ok</pattern><gag>x</gag><unknown>1</unknown></trigger>\n"
      "<timer><seconds>abc</seconds><commands>look</commands></timer>\n"
      "</automation>\n</single_config>\n";
  char_config config = read_back(text);
  // The alias without a name is dropped.
  EXPECT_TRUE(config.automation.aliases.empty());
  ASSERT_EQ(config.automation.triggers.size(), 1u);
  // The trigger with a pattern is kept. A gag value that is not a flag reads as false, and the
  // unknown child is ignored.
  EXPECT_FALSE(config.automation.triggers[0].gag);
  ASSERT_EQ(config.automation.timers.size(), 1u);
  // The timer whose seconds don't parse is kept, with 60 in their place.
  EXPECT_EQ(config.automation.timers[0].seconds, 60);
}

}  // namespace
