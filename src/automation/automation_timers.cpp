#include "automation/automation_timers.h"

void automation_timers::set_timers(const std::vector<timer_rule>& rules) {
  std::vector<running> previous = std::move(timers);
  timers.clear();
  for (const timer_rule& rule : rules) {
    if (!rule.enabled || rule.commands.empty()) continue;
    int seconds = rule.seconds < shortest_seconds ? shortest_seconds : rule.seconds;
    running timer{seconds * 1000, rule.commands};
    // A timer that stays as it was keeps its count: editing another does not restart it.
    for (const running& old : previous)
      if (old.period_ms == timer.period_ms && old.commands == timer.commands) timer.waited_ms = old.waited_ms;
    timers.push_back(timer);
  }
}

void automation_timers::tick(int elapsed_ms, bool connected, std::vector<std::string>* due) {
  if (!connected || elapsed_ms <= 0) return;
  for (running& timer : timers) {
    timer.waited_ms += elapsed_ms;
    if (timer.waited_ms < timer.period_ms) continue;
    // A long stall fires once, not once per period missed.
    timer.waited_ms = 0;
    due->push_back(timer.commands);
  }
}
