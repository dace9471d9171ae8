// A byte budget for log lines caused by data from outside (the game server): a bucket of
// `burst` bytes refilled at `bytes_per_second`. Whatever the peer sends, the lines it causes
// grow the log by at most burst + bytes_per_second * seconds.
#pragma once

#include <cstdint>

class log_rate_limit {
 public:
  log_rate_limit(int64_t burst, int64_t bytes_per_second);

  // True when a line of `bytes` may be written at time now_ms (milliseconds of a steady clock);
  // its bytes are then taken from the budget. A refused line is counted as dropped.
  bool take(int64_t bytes, int64_t now_ms);
  // Charges a line that is written anyway (the note about dropped lines); the budget may go
  // below zero and later lines wait until it has refilled.
  void charge(int64_t bytes) { available -= bytes * 1000; }

  int64_t dropped_lines() const { return lines_dropped; }
  int64_t dropped_bytes() const { return bytes_dropped; }
  void clear_dropped() { lines_dropped = bytes_dropped = 0; }

  int64_t burst_bytes() const { return burst; }
  int64_t rate() const { return per_second; }

 private:
  void refill(int64_t now_ms);

  int64_t burst;
  int64_t per_second;
  int64_t available;  // thousandths of a byte
  int64_t last_ms = 0;
  bool started = false;
  int64_t lines_dropped = 0;
  int64_t bytes_dropped = 0;
};
