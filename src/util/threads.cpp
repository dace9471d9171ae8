/*
 * Implements the counting hand-over with a mutex, a condition variable and a counter: each unblock
 * adds one and wakes one waiter, and each block waits for a positive count and then takes one.
 */
#include "util/threads.h"

#include <chrono>
#include <thread>

#include "util/debug_log.h"

quor_thread_blocker::~quor_thread_blocker() {
  if (unblock_counter != 0)
    debug_log_message("Error in ~quor_thread_blocker(), unblock counter was nonzero on destruct?", LOG_WARNING);
}

void quor_thread_blocker::unblock() {
  std::lock_guard<std::mutex> hold(mutex);
  unblock_counter++;
  condition.notify_one();
}

void quor_thread_blocker::block() {
  std::unique_lock<std::mutex> hold(mutex);
  condition.wait(hold, [this] { return unblock_counter > 0; });
  unblock_counter--;
}

void sleep_ms(int ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
