// The player's automation at work: the aliases on the command path, the triggers on received
// lines, the timers on the tick, with the guard against trigger floods. It works on the rules
// of the character in use and tells its host when they changed (to be saved with the settings).
#pragma once

#include <string>
#include <vector>

#include "automation/alias_expander.h"
#include "automation/automation_timers.h"
#include "automation/command_rate_guard.h"
#include "automation/trigger_engine.h"
#include "config/automation_rules.h"

class automation_host {
 public:
  virtual ~automation_host() = default;
  // A command made by a trigger or a timer: through the command path (client commands and
  // aliases included), without the local echo's input marks.
  virtual void automation_command(const char* text) = 0;
  // A message of the client's own on the main text.
  virtual void automation_message(const char* text) = 0;
  virtual void play_sound(const char* name) = 0;
  // Speech has no voice of its own yet: the host may log it or hand it to a screen reader.
  virtual void speak(const char* text) = 0;
  virtual long long now_ms() = 0;
};

class player_automation {
 public:
  explicit player_automation(automation_host& host) : host(host) {}

  // The rules of the character in use (the pointer is kept; null: an empty set of its own).
  void attach(automation_rules* rules);
  automation_rules& rules() { return *current; }
  // After any change of rules(): compiles again and reports patterns that do not compile.
  void rules_changed();

  const alias_expander& aliases() const { return expander; }
  bool has_triggers() const { return !engine.empty(); }

  // One received line (or a prompt) without its newline; what to show goes to outcome.
  void process_line(const char* raw, int length, trigger_outcome* outcome) { engine.process(raw, length, outcome); }
  // The actions of a line that has been shown: commands (through the guard), sounds, speech.
  void act(const trigger_outcome& outcome);

  void tick(int elapsed_ms, bool connected);

 private:
  automation_host& host;
  automation_rules own;
  automation_rules* current = &own;
  alias_expander expander;
  trigger_engine engine;
  automation_timers timers;
  command_rate_guard guard;
  long long last_rate_message = -1000000;
};
