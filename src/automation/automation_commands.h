// The client commands that edit the player's automation from the command line:
//   //alias [NAME [EXPANSION]]          //unalias NAME
//   //trigger [PATTERN => COMMANDS]     //untrigger PATTERN
//   //gag [PATTERN]                     //highlight [PATTERN => COLOUR [line]]
//   //triggersound PATTERN => SOUND     //triggerspeak PATTERN     //triggerstop PATTERN
//   //timer [SECONDS => COMMANDS]       //untimer NUMBER|all
//   //enable and //disable with alias NAME, trigger PATTERN or timer NUMBER
// Without arguments a command lists what exists.
#pragma once

#include <functional>
#include <string>

#include "automation/player_automation.h"

class automation_commands {
 public:
  // out: where the commands' texts go (the main text), line by line.
  automation_commands(player_automation& automation, std::function<void(const std::string&)> out,
                      std::function<void()> changed)
      : automation(automation), out(std::move(out)), changed(std::move(changed)) {}

  // True when text was one of these commands (it has then run).
  bool run(const char* text);

  // The help screen's lines for these commands.
  static const char* const help_lines[];

  // "PATTERN => REST": false when there is no "=>" (a "/.../" pattern may itself hold "=>").
  static bool split_arrow(const std::string& argument, std::string* left, std::string* right);

 private:
  void alias_command(const char* argument);
  void unalias_command(const char* argument);
  void trigger_command(const char* argument);
  void gag_command(const char* argument);
  void highlight_command(const char* argument);
  void sound_command(const char* argument);
  void flag_command(const char* argument, bool trigger_rule::*flag, const char* what);
  void untrigger_command(const char* argument);
  void timer_command(const char* argument);
  void untimer_command(const char* argument);
  void switch_command(const char* argument, bool on);

  // The trigger with that pattern, made when missing; null (with the message) when a regular
  // expression does not compile.
  trigger_rule* trigger_for(const std::string& pattern);
  void list_aliases();
  void list_triggers(const char* title, bool (*wanted)(const trigger_rule&));
  void list_timers();
  void say(const std::string& line) { out(line); }
  void done() {
    automation.rules_changed();
    changed();
  }

  player_automation& automation;
  std::function<void(const std::string&)> out;
  std::function<void()> changed;
};
