// The player's own automation as it is stored with a character: aliases, triggers, timers and
// the lines the screen reader keeps quiet about.
// Plain data; the automation engine compiles it, the character file keeps it.
#pragma once

#include <string>
#include <vector>

struct alias_rule {
  std::string name;
  std::string expansion;
  bool enabled = true;
};

struct trigger_rule {
  // "/regex/" or plain text found anywhere in the line.
  std::string pattern;
  // Sent through the command path, joined by the command separator; $1..$9 and $0 are the
  // captured groups.
  std::string commands;
  // A colour name ("yellow", "bright red"); empty: no highlight.
  std::string highlight;
  bool highlight_line = false;
  bool gag = false;
  std::string sound;
  bool speak = false;
  // When it matches, the triggers after it are not tried on that line.
  bool stop = false;
  bool enabled = true;
};

struct timer_rule {
  int seconds = 60;
  std::string commands;
  bool enabled = true;
};

struct automation_rules {
  std::vector<alias_rule> aliases;
  std::vector<trigger_rule> triggers;
  std::vector<timer_rule> timers;
  // Lines the screen reader does not announce: "/regex/" or plain text found in the line.
  std::vector<std::string> muted;

  bool empty() const { return aliases.empty() && triggers.empty() && timers.empty() && muted.empty(); }
};
