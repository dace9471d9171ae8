// A host for the player's automation that records what it is asked to do, with a clock the test
// moves.
#pragma once

#include <string>
#include <vector>

#include "app/command_test_support.h"
#include "automation/player_automation.h"

class recording_automation_host : public automation_host {
 public:
  void automation_command(const char* text) override { commands.push_back(text); }
  void automation_message(const char* text) override { messages.push_back(text); }
  void play_sound(const char* name) override { sounds.push_back(name); }
  void speak(const char* text) override { spoken.push_back(text); }
  long long now_ms() override { return clock_ms; }

  std::vector<std::string> commands;
  std::vector<std::string> messages;
  std::vector<std::string> sounds;
  std::vector<std::string> spoken;
  long long clock_ms = 1000;
};
