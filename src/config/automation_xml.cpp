/*
 * Writes and reads the automation element of a character file. write_automation writes nothing for
 * empty rules; otherwise it writes every alias, trigger and timer with all their fields, then each
 * muted pattern as its own mute element. read_automation_children loops over the child tags.
 * read_alias, read_trigger and read_timer each start from a default rule, fill only the tags they
 * recognise and skip the rest, so an absent field keeps its default. Aliases without a name and
 * triggers without a pattern are dropped, and the mute list is capped.
 */
#include "config/automation_xml.h"

#include "config/quor_xml_reader.h"
#include "config/quor_xml_writer.h"
#include "util/words.h"

namespace {

// Room for a child element's name.
const int tag_size = 1000;
// Longer values are cut to this (the reader's rule for every text leaf).
const int text_size = 4000;
// A list the player edits by hand; more than this is surely a mistake.
const size_t max_muted_patterns = 200;

void read_text(quor_xml_reader& reader, std::string* value) {
  char text[text_size];
  // The value changes only when read_data succeeds, so a failed read keeps the default.
  if (reader.read_data(text, sizeof text)) *value = text;
}

void read_flag(quor_xml_reader& reader, bool* value) {
  // Starts as the current value so a failed read keeps it; any nonzero number counts as true, so 2
  // reads as true.
  int number = *value ? 1 : 0;
  if (reader.read_data(&number)) *value = number != 0;
}

alias_rule read_alias(quor_xml_reader& reader) {
  // An alias element with only unknown children comes back with an empty name, which the caller
  // drops.
  alias_rule alias;
  char tag[tag_size];
  while (reader.read_tag(tag, sizeof tag)) {
    if (word_equal(tag, "name"))
      read_text(reader, &alias.name);
    else if (word_equal(tag, "expansion"))
      read_text(reader, &alias.expansion);
    else if (word_equal(tag, "enabled"))
      read_flag(reader, &alias.enabled);
    else
      reader.skip_data();
  }
  return alias;
}

trigger_rule read_trigger(quor_xml_reader& reader) {
  // Defaults come from trigger_rule: a trigger element without "enabled" stays enabled, and any
  // other missing switch stays off.
  trigger_rule rule;
  char tag[tag_size];
  while (reader.read_tag(tag, sizeof tag)) {
    if (word_equal(tag, "pattern"))
      read_text(reader, &rule.pattern);
    else if (word_equal(tag, "commands"))
      read_text(reader, &rule.commands);
    else if (word_equal(tag, "highlight"))
      read_text(reader, &rule.highlight);
    else if (word_equal(tag, "highlight_line"))
      read_flag(reader, &rule.highlight_line);
    else if (word_equal(tag, "gag"))
      read_flag(reader, &rule.gag);
    else if (word_equal(tag, "sound"))
      read_text(reader, &rule.sound);
    else if (word_equal(tag, "speak"))
      read_flag(reader, &rule.speak);
    else if (word_equal(tag, "stop"))
      read_flag(reader, &rule.stop);
    else if (word_equal(tag, "enabled"))
      read_flag(reader, &rule.enabled);
    else
      reader.skip_data();
  }
  return rule;
}

timer_rule read_timer(quor_xml_reader& reader) {
  // Without a "seconds" child, the timer keeps 60.
  timer_rule timer;
  char tag[tag_size];
  while (reader.read_tag(tag, sizeof tag)) {
    if (word_equal(tag, "seconds"))
      reader.read_data(&timer.seconds);
    else if (word_equal(tag, "commands"))
      read_text(reader, &timer.commands);
    else if (word_equal(tag, "enabled"))
      read_flag(reader, &timer.enabled);
    else
      reader.skip_data();
  }
  return timer;
}

}  // namespace

void write_automation(quor_xml_writer& writer, const automation_rules& rules) {
  // Empty rules write no automation element at all.
  if (rules.empty()) return;
  writer.write_tag("automation", true);
  for (const alias_rule& alias : rules.aliases) {
    writer.write_tag("alias", true);
    writer.write_text_element("name", alias.name.c_str());
    writer.write_text_element("expansion", alias.expansion.c_str());
    writer.write_int_element("enabled", alias.enabled ? 1 : 0);
    writer.end_tag("alias", true);
  }
  for (const trigger_rule& rule : rules.triggers) {
    writer.write_tag("trigger", true);
    writer.write_text_element("pattern", rule.pattern.c_str());
    // Every field is written, empty or default ones included, so reading the file back restores
    // each one.
    writer.write_text_element("commands", rule.commands.c_str());
    writer.write_text_element("highlight", rule.highlight.c_str());
    writer.write_int_element("highlight_line", rule.highlight_line ? 1 : 0);
    writer.write_int_element("gag", rule.gag ? 1 : 0);
    writer.write_text_element("sound", rule.sound.c_str());
    writer.write_int_element("speak", rule.speak ? 1 : 0);
    writer.write_int_element("stop", rule.stop ? 1 : 0);
    writer.write_int_element("enabled", rule.enabled ? 1 : 0);
    writer.end_tag("trigger", true);
  }
  for (const timer_rule& timer : rules.timers) {
    writer.write_tag("timer", true);
    writer.write_int_element("seconds", timer.seconds);
    writer.write_text_element("commands", timer.commands.c_str());
    writer.write_int_element("enabled", timer.enabled ? 1 : 0);
    writer.end_tag("timer", true);
  }
  // Mute patterns sit directly inside the automation element, one element per pattern, with no
  // list element around them.
  for (const std::string& pattern : rules.muted) writer.write_text_element("mute", pattern.c_str());
  writer.end_tag("automation", true);
}

// Appends to *rules; the character reader resets the rules before calling this, so a second
// automation element replaces the first.
void read_automation_children(quor_xml_reader& reader, automation_rules* rules) {
  char tag[tag_size];
  while (reader.read_tag(tag, sizeof tag)) {
    if (word_equal(tag, "alias")) {
      alias_rule alias = read_alias(reader);
      if (!alias.name.empty()) rules->aliases.push_back(alias);
    } else if (word_equal(tag, "trigger")) {
      trigger_rule rule = read_trigger(reader);
      if (!rule.pattern.empty()) rules->triggers.push_back(rule);
    } else if (word_equal(tag, "timer")) {
      // Timers are kept whatever their values.
      rules->timers.push_back(read_timer(reader));
    } else if (word_equal(tag, "mute")) {
      std::string pattern;
      read_text(reader, &pattern);
      // Beyond the cap, later patterns are ignored: of 250 mute elements, the first 200 are kept.
      if (!pattern.empty() && rules->muted.size() < max_muted_patterns) rules->muted.push_back(pattern);
    } else {
      reader.skip_data();
    }
  }
}
