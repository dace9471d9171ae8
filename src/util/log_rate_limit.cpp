#include "util/log_rate_limit.h"

// The budget is kept in thousandths of a byte so that every millisecond adds exactly
// bytes_per_second of them, without rounding.
log_rate_limit::log_rate_limit(int64_t burst, int64_t bytes_per_second)
    : burst(burst), per_second(bytes_per_second), available(burst * 1000) {}

void log_rate_limit::refill(int64_t now_ms) {
  if (!started || now_ms < last_ms) {
    // The first line, or a clock that went back: start counting from here.
    started = true;
    last_ms = now_ms;
    return;
  }
  int64_t elapsed = now_ms - last_ms;
  last_ms = now_ms;
  // A day refills any budget and keeps the product far from overflowing.
  const int64_t day_ms = 86400000;
  if (elapsed > day_ms) elapsed = day_ms;
  available += elapsed * per_second;
  if (available > burst * 1000) available = burst * 1000;
}

bool log_rate_limit::take(int64_t bytes, int64_t now_ms) {
  refill(now_ms);
  if (bytes * 1000 > available) {
    lines_dropped++;
    bytes_dropped += bytes;
    return false;
  }
  available -= bytes * 1000;
  return true;
}
