// The owner of the client's threads: starts, stop requests, joins, stop hooks and exit().
#include "util/background_threads.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "support/log_capture.h"
#include "util/threads.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// Waits up to five seconds for the condition.
template <typename condition>
bool eventually(condition done) {
  for (int i = 0; i < 250 && !done(); i++) sleep_ms(20);
  return done();
}

TEST(BackgroundThreads, StopAsksARunningThreadToEndAndJoinsIt) {
  std::atomic<bool> running{false};
  std::atomic<int> rounds{0};
  std::atomic<bool> saw_stop{false};
  steady_clock::duration took{};
  {
    background_threads threads;
    ASSERT_TRUE(threads.start("worker", [&](const stop_signal& stop) {
      running = true;
      // Would go on for ten minutes without the stop.
      while (!stop.wait_for(milliseconds(600000))) rounds++;
      saw_stop = stop.requested();
    }));
    ASSERT_TRUE(eventually([&] { return running.load(); }));
    EXPECT_EQ(threads.threads_running(), 1);
    auto before = steady_clock::now();
    threads.stop();
    took = steady_clock::now() - before;
    // Joined: the body has returned before stop() did.
    EXPECT_TRUE(saw_stop.load());
    EXPECT_EQ(threads.threads_running(), 0);
    EXPECT_TRUE(threads.stopped());
  }
  EXPECT_EQ(rounds.load(), 0);
  EXPECT_LT(took, std::chrono::seconds(5));
}

// A thread that checks between steps of its own ends at the step after the stop.
TEST(BackgroundThreads, ABusyThreadEndsAtItsNextCheck) {
  std::atomic<int> steps{0};
  background_threads threads;
  ASSERT_TRUE(threads.start("busy", [&](const stop_signal& stop) {
    while (!stop.requested()) {
      steps++;
      sleep_ms(5);
    }
  }));
  ASSERT_TRUE(eventually([&] { return steps.load() > 3; }));
  threads.stop();
  int at_stop = steps.load();
  sleep_ms(30);
  EXPECT_EQ(steps.load(), at_stop) << "no step after the join";
}

TEST(BackgroundThreads, FinishedThreadsAreJoinedWithoutAStop) {
  background_threads threads;
  std::atomic<int> done{0};
  for (int i = 0; i < 20; i++) ASSERT_TRUE(threads.start("short", [&](const stop_signal&) { done++; }));
  ASSERT_TRUE(eventually([&] { return done.load() == 20; }));
  EXPECT_TRUE(eventually([&] { return threads.threads_running() == 0; }));
  EXPECT_FALSE(threads.stopped());
}

TEST(BackgroundThreads, NoStartAfterTheStop) {
  background_threads threads;
  threads.stop();
  log_capture log;
  bool ran = false;
  EXPECT_FALSE(threads.start("late", [&](const stop_signal&) { ran = true; }));
  EXPECT_TRUE(log.contains("'late' not started: the program is closing"));
  threads.stop();
  EXPECT_FALSE(ran);
}

TEST(BackgroundThreads, HooksRunOnceBeforeTheJoinAndNotOnceReleased) {
  std::vector<std::string> order;
  background_threads threads;
  ASSERT_TRUE(threads.start("worker", [&](const stop_signal& stop) {
    stop.wait_for(milliseconds(600000));
  }));
  background_threads::stop_hook audio = threads.on_stop("audio", [&] { order.push_back("audio"); });
  background_threads::stop_hook gone = threads.on_stop("gone", [&] { order.push_back("gone"); });
  background_threads::stop_hook moved;
  moved = threads.on_stop("moved", [&] { order.push_back("moved"); });
  gone.release();
  {
    background_threads::stop_hook scoped = threads.on_stop("scoped", [&] { order.push_back("scoped"); });
  }
  threads.stop();
  threads.stop();
  EXPECT_EQ(order, (std::vector<std::string>{"audio", "moved"}));
}

// A hook that outlives its owner's stop, and is destroyed after it, is harmless.
TEST(BackgroundThreads, HookDestroyedAfterTheStopIsHarmless) {
  auto threads = std::make_unique<background_threads>();
  int calls = 0;
  background_threads::stop_hook hook = threads->on_stop("once", [&] { calls++; });
  threads->stop();
  hook.release();
  EXPECT_EQ(calls, 1);
}

TEST(BackgroundThreads, DetachedThreadsAreCountedUntilTheirBodyReturns) {
  quor_thread_blocker release;
  int before = background_threads::detached_running();
  ASSERT_TRUE(background_threads::start_detached("blocked", [&release] { release.block(); }));
  EXPECT_EQ(background_threads::detached_running(), before + 1);
  {
    background_threads threads;
    log_capture log;
    threads.stop();
    EXPECT_TRUE(log.contains("1 detached thread(s) still blocked")) << log.text();
  }
  release.unblock();
  EXPECT_TRUE(eventually([&] { return background_threads::detached_running() == before; }));
}

// exit() from anywhere (the toolkit's, when the display goes) stops the owner first: the thread
// ends and the hooks run while the program's statics still stand.
TEST(BackgroundThreads, ExitStopsTheOwnerThatAskedForIt) {
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipe_ends[0]);
    static int out = pipe_ends[1];
    background_threads* threads = new background_threads;  // never destroyed, as the app object at exit()
    threads->stop_at_exit();
    threads->start("worker", [](const stop_signal& stop) {
      stop.wait_for(milliseconds(600000));
      if (write(out, "T", 1) != 1) _exit(3);
    });
    // On the heap, as the frame's hooks are: a static one would be destroyed before the handler.
    new background_threads::stop_hook(threads->on_stop("hook", [] {
      if (write(out, "H", 1) != 1) _exit(3);
    }));
    exit(0);
  }
  close(pipe_ends[1]);
  std::string got;
  char c;
  while (read(pipe_ends[0], &c, 1) == 1) got += c;
  close(pipe_ends[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  // The signal goes up before the hooks run: the two may come in either order.
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, "HT") << "the hook ran and the thread ended before the process went";
}

}  // namespace
