/*
 * Tests the counting blocker, a std::mutex-guarded counter and sleep_ms. The blocker acts as a
 * counter: each unblock that comes before a block lets one later block return at once, and a block
 * with nothing banked waits for the next unblock from any thread. One test passes control back and
 * forth between two threads through two blockers and a shared atomic stage. Another checks that
 * destroying a blocker with an unblock still banked writes an error line to the captured log.
 */
#include "util/threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "support/log_capture.h"

namespace {

// started is signalled by the worker twice, once per stage, while release is signalled once by the
// test thread, so the worker cannot reach stage 2 before the test has checked stage 1.
struct hand_over {
  quor_thread_blocker started;
  quor_thread_blocker release;
  std::atomic<int> stage{0};
};

void worker(hand_over* h) {
  h->stage = 1;
  h->started.unblock();
  h->release.block();
  h->stage = 2;
  h->started.unblock();
}

TEST(ThreadBlocker, CountsUnblocksThatComeFirst) {
  quor_thread_blocker blocker;
  for (int i = 0; i < 3; i++) blocker.unblock();
  for (int i = 0; i < 3; i++) blocker.block();  // all return at once

  // A fourth block waits for the next unblock, which here comes from another thread.
  std::atomic<bool> returned{false};
  std::thread waiter([&] {
    blocker.block();
    returned = true;
  });
  // The pause only gives the waiter time to reach block; returned still being false shows the
  // fourth block did not return without an unblock.
  sleep_ms(50);
  EXPECT_FALSE(returned.load());
  blocker.unblock();
  waiter.join();
  EXPECT_TRUE(returned.load());
}

TEST(ThreadBlocker, HandsOverBothWaysWithAnotherThread) {
  hand_over h;
  std::thread other(worker, &h);
  h.started.block();
  EXPECT_EQ(h.stage.load(), 1);
  h.release.unblock();
  h.started.block();
  EXPECT_EQ(h.stage.load(), 2);
  other.join();
}

TEST(ThreadBlocker, DestroyWithPendingUnblockIsLogged) {
  log_capture log;
  {
    quor_thread_blocker blocker;
    blocker.unblock();
  }
  EXPECT_TRUE(log.contains("Error in ~quor_thread_blocker(), unblock counter was nonzero on destruct?"));
}

TEST(Mutex, GuardsACounter) {
  std::mutex mutex;
  long counter = 0;
  auto add = [&] {
    for (int i = 0; i < 100000; i++) {
      std::lock_guard<std::mutex> guard(mutex);
      counter++;
    }
  };
  std::thread a(add), b(add);
  a.join();
  b.join();
  EXPECT_EQ(counter, 200000);
}

TEST(SleepMs, SleepsAtLeastTheTime) {
  auto start = std::chrono::steady_clock::now();
  sleep_ms(120);
  auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  EXPECT_GE(elapsed.count(), 120);
}

}  // namespace
