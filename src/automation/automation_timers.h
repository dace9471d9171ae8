// The player's timers: each sends its commands every so many seconds of connected time; the
// count stands still while the connection is down.
#pragma once

#include <string>
#include <vector>

#include "config/automation_rules.h"

class automation_timers {
 public:
  static constexpr int shortest_seconds = 1;

  void set_timers(const std::vector<timer_rule>& rules);
  // elapsed_ms of one tick; the commands of the timers that came due go into *due.
  void tick(int elapsed_ms, bool connected, std::vector<std::string>* due);

 private:
  struct running {
    int period_ms;
    std::string commands;
    int waited_ms = 0;
  };
  std::vector<running> timers;
};
