// The client's threads use the standard library's words (std::thread, std::mutex,
// std::condition_variable); this header adds the one hand-over they lack and a sleep.
#pragma once

#include <condition_variable>
#include <mutex>

// Counting hand-over: an unblock that comes before its block is not lost.
class quor_thread_blocker {
 public:
  quor_thread_blocker() = default;
  ~quor_thread_blocker();
  quor_thread_blocker(const quor_thread_blocker&) = delete;
  quor_thread_blocker& operator=(const quor_thread_blocker&) = delete;
  void unblock();
  void block();

 private:
  std::mutex mutex;
  std::condition_variable condition;
  int unblock_counter = 0;
};

void sleep_ms(int ms);
