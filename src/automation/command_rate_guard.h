// Keeps triggers from flooding the server: at most a few commands a second from all triggers
// together, and a trigger that fires again and again (its own commands making the line that
// fires it) is switched off.
#pragma once

#include <deque>
#include <map>

class command_rate_guard {
 public:
  static constexpr int commands_per_second = 10;
  static constexpr int loop_fires = 20;
  static constexpr int loop_window_ms = 5000;

  enum class verdict { allow, over_rate, loop };

  // One firing of a trigger that sends `commands` commands, at now_ms (a monotonic clock).
  verdict admit(int trigger, int commands, long long now_ms);
  void forget(int trigger) { fires.erase(trigger); }
  void clear();

 private:
  double tokens = commands_per_second;
  long long last_refill = -1;
  std::map<int, std::deque<long long>> fires;
};
