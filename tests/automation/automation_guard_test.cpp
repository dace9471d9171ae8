#include <gtest/gtest.h>

#include "automation/automation_test_support.h"
#include "automation/automation_timers.h"
#include "automation/command_rate_guard.h"

namespace {

TEST(command_rate_guard, AllowsTheRateThenHoldsBackAndRecovers) {
  command_rate_guard guard;
  long long now = 0;
  int allowed = 0;
  // Twenty different triggers at the same moment: only the bucket's worth gets through.
  for (int n = 0; n < 20; n++)
    if (guard.admit(n, 1, now) == command_rate_guard::verdict::allow) allowed++;
  EXPECT_EQ(allowed, command_rate_guard::commands_per_second);
  EXPECT_EQ(guard.admit(99, 1, now), command_rate_guard::verdict::over_rate);
  // Half a second later half the rate is back.
  now += 500;
  allowed = 0;
  for (int n = 100; n < 120; n++)
    if (guard.admit(n, 1, now) == command_rate_guard::verdict::allow) allowed++;
  EXPECT_EQ(allowed, command_rate_guard::commands_per_second / 2);
}

TEST(command_rate_guard, OneTriggerFiringOverAndOverIsALoop) {
  command_rate_guard guard;
  long long now = 0;
  command_rate_guard::verdict last = command_rate_guard::verdict::allow;
  int fires = 0;
  // 200 ms apart is within the rate, but 21 fires within 5 seconds is a loop.
  while (last != command_rate_guard::verdict::loop && fires < 100) {
    last = guard.admit(7, 1, now);
    now += 200;
    fires++;
  }
  EXPECT_EQ(last, command_rate_guard::verdict::loop);
  EXPECT_EQ(fires, command_rate_guard::loop_fires + 1);
  // Slower than the window: never a loop.
  command_rate_guard slow;
  for (int n = 0; n < 100; n++) EXPECT_NE(slow.admit(7, 1, n * 300LL), command_rate_guard::verdict::loop);
}

TEST(player_automation, FloodingTriggerIsHeldBackThenSwitchedOffWithMessages) {
  recording_automation_host host;
  player_automation automation(host);
  automation_rules rules;
  trigger_rule rule;
  rule.pattern = "ping";
  rule.commands = "ping";
  rules.triggers.push_back(rule);
  automation.attach(&rules);
  trigger_outcome outcome;
  // 30 lines in one instant: 10 commands, one rate message, then the loop stops it.
  for (int n = 0; n < 30; n++) {
    automation.process_line("ping", 4, &outcome);
    automation.act(outcome);
  }
  EXPECT_EQ(host.commands.size(), (size_t)command_rate_guard::commands_per_second);
  ASSERT_EQ(host.messages.size(), 2u);
  EXPECT_NE(host.messages[0].find("at most 10 commands a second"), std::string::npos);
  EXPECT_NE(host.messages[1].find("switched off"), std::string::npos);
  EXPECT_FALSE(rules.triggers[0].enabled);
  EXPECT_FALSE(automation.has_triggers());
}

TEST(automation_timers, RepeatWhileConnectedAndPauseWithTheConnection) {
  automation_timers timers;
  timers.set_timers({{2, "drink", true}, {1, "", true}, {1, "off", false}});
  std::vector<std::string> due;
  for (int tick = 0; tick < 150; tick++) timers.tick(20, true, &due);  // 3 s
  EXPECT_EQ(due, std::vector<std::string>{"drink"});
  // 0.98 s more connected, then a long time disconnected: still not due.
  for (int tick = 0; tick < 49; tick++) timers.tick(20, true, &due);
  for (int tick = 0; tick < 500; tick++) timers.tick(20, false, &due);
  EXPECT_EQ(due.size(), 1u);
  // The count goes on where it stopped: 2 s since the last firing once connected again.
  timers.tick(20, true, &due);
  EXPECT_EQ(due.size(), 2u);
}

TEST(automation_timers, EditingKeepsTheCountOfUnchangedTimers) {
  automation_timers timers;
  timers.set_timers({{2, "a", true}});
  std::vector<std::string> due;
  timers.tick(1500, true, &due);
  timers.set_timers({{2, "a", true}, {5, "b", true}});
  timers.tick(500, true, &due);
  EXPECT_EQ(due, std::vector<std::string>{"a"});
}

TEST(player_automation, TimerCommandsAreSplitAtTheSeparator) {
  recording_automation_host host;
  player_automation automation(host);
  automation_rules rules;
  rules.timers.push_back({1, "drink;eat", true});
  automation.attach(&rules);
  automation.tick(1000, true);
  EXPECT_EQ(host.commands, (std::vector<std::string>{"drink", "eat"}));
}

}  // namespace
