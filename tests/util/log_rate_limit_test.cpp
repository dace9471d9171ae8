#include "util/log_rate_limit.h"

#include <gtest/gtest.h>

#include <string>

#include "support/log_capture.h"
#include "util/debug_log.h"

namespace {

struct take_case {
  int64_t at_ms;
  int64_t bytes;
  bool taken;
};

TEST(LogRateLimit, BurstThenRefillAtTheRate) {
  // 100 bytes at once, 10 bytes per second after that.
  log_rate_limit limit(100, 10);
  const take_case steps[] = {
      {0, 60, true},      {0, 40, true},     {0, 1, false},    {99, 1, false},  {100, 1, true},
      {100, 1, false},    {1100, 10, true},  {1100, 1, false}, {60000, 100, true},  // refill stops at the burst
      {60000, 1, false},  {59000, 5, false},                                        // a clock going back adds nothing
      {59500, 5, true},
  };
  int64_t dropped = 0, dropped_bytes = 0;
  for (const take_case& step : steps) {
    EXPECT_EQ(limit.take(step.bytes, step.at_ms), step.taken) << "at " << step.at_ms << " ms, " << step.bytes;
    if (!step.taken) {
      dropped++;
      dropped_bytes += step.bytes;
    }
  }
  EXPECT_EQ(limit.dropped_lines(), dropped);
  EXPECT_EQ(limit.dropped_bytes(), dropped_bytes);
  limit.clear_dropped();
  EXPECT_EQ(limit.dropped_lines(), 0);
}

TEST(LogRateLimit, ChargedNoteIsPaidBackBeforeMoreLines) {
  log_rate_limit limit(10, 10);
  EXPECT_TRUE(limit.take(10, 0));
  limit.charge(20);
  EXPECT_FALSE(limit.take(1, 2000));
  EXPECT_TRUE(limit.take(10, 4000));
}

int64_t fake_now = 0;
int64_t fake_clock() { return fake_now; }

// Whatever the server's data makes the client log shares one budget; the client's own lines
// and the traces the user asked for do not.
TEST(ServerLogBudget, LinesCausedByServerDataAreBoundedAndCounted) {
  fake_now = 0;
  debug_log_set_clock(fake_clock);
  log_capture log;
  const std::string line(99, 'x');
  {
    server_data_log_scope from_server;
    for (int i = 0; i < 10000; i++) debug_log("%s\n", line.c_str());
  }
  EXPECT_EQ(log.text().size(), (size_t)server_log_burst / 100 * 100) << "the burst, then nothing";
  size_t after_burst = log.text().size();

  debug_log("the client's own line\n");
  std::string note = log.text().substr(after_burst);
  int written = server_log_burst / 100;
  EXPECT_EQ(note, "debug_log() - " + std::to_string(10000 - written) + " lines (" +
                      std::to_string((10000 - written) * 100) + " bytes) caused by server data were left out: over " +
                      std::to_string(server_log_rate) + " bytes per second.\nthe client's own line\n");

  // Sixty seconds of flood later the log has grown by at most the rate times the time.
  log.clear();
  {
    server_data_log_scope from_server;
    for (int second = 1; second <= 60; second++) {
      fake_now = second * 1000;
      for (int i = 0; i < 1000; i++) debug_log("%s\n", line.c_str());
    }
  }
  EXPECT_LE(log.text().size(), (size_t)server_log_rate * 60);
  EXPECT_GE(log.text().size(), (size_t)server_log_rate * 59);

  log.clear();
  {
    server_data_log_scope from_server;
    debug_log_requested("main text: %s\n", "a traced line");
  }
  EXPECT_TRUE(log.contains("main text: a traced line\n"));
  debug_log_set_clock(nullptr);
}

}  // namespace
