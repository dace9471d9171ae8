/*
 * Decides for each trigger firing whether its commands go out, using a window of recent fire times
 * per trigger and one token bucket shared by all triggers.
 */
#include "automation/command_rate_guard.h"

command_rate_guard::verdict command_rate_guard::admit(int trigger, int commands, long long now_ms) {
  std::deque<long long>& times = fires[trigger];
  times.push_back(now_ms);
  while (!times.empty() && now_ms - times.front() >= loop_window_ms) times.pop_front();
  if ((int)times.size() > loop_fires) {
    times.clear();
    return verdict::loop;
  }
  if (last_refill < 0) last_refill = now_ms;
  // Refill by elapsed time: 300 ms since the last call adds 3 tokens, and the cap keeps at most
  // one second's worth, 10.
  tokens += (double)(now_ms - last_refill) * commands_per_second / 1000.0;
  if (tokens > commands_per_second) tokens = commands_per_second;
  last_refill = now_ms;
  if (tokens < commands) return verdict::over_rate;
  tokens -= commands;
  return verdict::allow;
}

void command_rate_guard::clear() {
  tokens = commands_per_second;
  last_refill = -1;
  fires.clear();
}
