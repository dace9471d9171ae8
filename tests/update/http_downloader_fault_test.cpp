// Faulty servers (tools/test_http_server.py): each fault ends the download with 0, its log line,
// no file where a whole one was promised, and no hang.
#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "download_test_support.h"
#include "http_test_servers.h"
#include "loopback_servers.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "update/quor_http_downloader.h"

namespace {

long long now_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

struct fault_result {
  int result;
  long long elapsed_ms;
  bool file_left;
  std::string file;
  std::string log;
};

// Runs one download of `scenario` against a fresh scripted server. The server is started with
// `options` and the given `limits`, and the output goes into a new scratch directory. The function
// records the return code and the elapsed time, then the file's existence, bytes and the captured
// log. All of these are read before returning, while `scratch` and `server` are still in scope.
fault_result fetch_from(const std::string& scenario, const download_time_limits& limits,
                        const std::vector<std::string>& options = {}) {
  temp_dir scratch;
  script_http_server server(scenario, options);
  // EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions returning void.
  // A server that fails to start still lets the download run and fail visibly.
  EXPECT_GT(server.port(), 0) << scenario;
  quor_http_downloader d;
  d.set_time_limits(limits);
  // `set_connection` returns 1 on success, as `refused_arguments` also checks; the third argument
  // is 0 in every call here.
  EXPECT_EQ(d.set_connection("127.0.0.1", server.port(), 0), 1);
  std::string destination = scratch.file("out.bin");
  log_capture log;
  // Timing starts after server start-up and connection setup, so `elapsed_ms` covers only
  // `download()`.
  long long start = now_ms();
  fault_result r;
  r.result = d.download("127.0.0.1", "/soundpack/x.ogg", destination.c_str());
  r.elapsed_ms = now_ms() - start;
  // `file_left` is taken separately from `file`, so an empty file and no file at all can be told
  // apart.
  r.file_left = file_exists(destination);
  r.file = file_bytes(destination);
  r.log = log.text();
  return r;
}

// One fault scenario: the server script's scenario name, a substring that must appear in the log,
// and an optional second substring.
struct fault_case {
  const char* scenario;
  const char* log_line;
  const char* second_line;  // the downloader's own line after the processor's reason, if any
};

// gtest finds this `PrintTo` by argument lookup, so failure messages name the case by its scenario
// instead of dumping the struct's raw bytes.
void PrintTo(const fault_case& c, std::ostream* out) { *out << c.scenario; }

class faults : public ::testing::TestWithParam<fault_case> {};

// Every fault must give result 0, no destination file, the expected log line (and the second one
// when set), and a run under 10 s.
TEST_P(faults, end_with_zero_a_log_line_and_no_file) {
  const fault_case& c = GetParam();
  fault_result r = fetch_from(c.scenario, quick_limits());
  EXPECT_EQ(r.result, 0);
  EXPECT_FALSE(r.file_left) << c.scenario;
  EXPECT_NE(r.log.find(c.log_line), std::string::npos) << r.log;
  // `second_line` is null for the stall and reset cases, where the downloader's own message is the
  // only expected line.
  if (c.second_line) {
    EXPECT_NE(r.log.find(c.second_line), std::string::npos) << r.log;
  }
  // Bounded by the quick limits (idle 600 ms), far below any hang.
  EXPECT_LT(r.elapsed_ms, 10000) << c.scenario;
}

// The downloader's generic failure line, expected after the reason that the response processing
// logs first.
const char* fetch_failed = "Error in quor_http_downloader::download(), http data fetch failed.";

// The name generator turns each scenario string into the test name, so scenarios must be unique
// and contain only characters valid in gtest names.
INSTANTIATE_TEST_SUITE_P(
    http_downloader, faults,
    ::testing::Values(
        fault_case{"truncated", "the connection closed after 500 of 1000 body bytes.", fetch_failed},
        fault_case{"truncated_chunked", "the connection closed inside the chunked body after 500 bytes.",
                   fetch_failed},
        fault_case{"garbage_status",
                   "Warning in quor_http_data_processor_oline::header_line_parse(), failed to parse response line "
                   "'\\x16\\x03\\x01 garbage \\x1b[2J status'.",
                   fetch_failed},
        fault_case{"stall_after_headers",
                   "Error in quor_http_downloader::download(), no data from the server for 600 ms, giving up.",
                   nullptr},
        fault_case{"stall_mid_body",
                   "Error in quor_http_downloader::download(), no data from the server for 600 ms, giving up.",
                   nullptr},
        fault_case{"close_at_once", "the connection closed before a response arrived.", fetch_failed},
        fault_case{"longer_body", "50 bytes after the end of the response.", fetch_failed},
        fault_case{"longer_body_late", "23 bytes after the end of the response.", fetch_failed},
        fault_case{"many_headers", "more than 100 header lines.", fetch_failed},
        fault_case{"reset_mid_body", "Error in quor_http_downloader::download(), connection lost: Connection reset by peer.",
                   nullptr}),
    [](const ::testing::TestParamInfo<fault_case>& info) { return std::string(info.param.scenario); });

// With `base_ms` 1500 and a required rate of 1000000 B/s, each dripped byte extends the allowance
// by only about 1 µs. The deadline therefore stays near 1.5 s, which the 1500–6000 ms window on
// the elapsed time checks.
TEST(http_downloader, dripping_server_meets_the_overall_limit) {
  download_time_limits limits = quick_limits();
  limits.base_ms = 1500;
  limits.min_bytes_per_second = 1000000;  // the dripped bytes buy almost no extra time
  fault_result r = fetch_from("drip", limits);
  EXPECT_EQ(r.result, 0);
  EXPECT_NE(r.log.find("Error in quor_http_downloader::download(), transfer took longer than 15"), std::string::npos)
      << r.log;
  EXPECT_GE(r.elapsed_ms, 1500);
  EXPECT_LT(r.elapsed_ms, 6000);
  EXPECT_FALSE(r.file_left);
}

// Responses with an interim status first, chunk framing split across writes, or a connection the
// server keeps open must still give result 1. Each must also yield exactly the 1000-byte script
// body in under 5 s.
TEST(http_downloader, odd_but_whole_responses_succeed) {
  struct row {
    const char* scenario;
  } rows[] = {{"interim_then_ok"}, {"chunked_split_framing"}, {"keep_open"}};
  for (const row& w : rows) {
    fault_result r = fetch_from(w.scenario, quick_limits());
    EXPECT_EQ(r.result, 1) << w.scenario << "\n" << r.log;
    EXPECT_EQ(r.file, script_body(1000)) << w.scenario;
    EXPECT_LT(r.elapsed_ms, 5000) << w.scenario;
  }
}

// The limits a downloader uses unless told otherwise: 5 s per wait, 30 s without any byte, a
// 1 KiB/s average past the first minute and half an hour at most; no limit on the body.
TEST(http_downloader, default_limits) {
  quor_http_downloader d;
  EXPECT_EQ(d.get_time_limits().connect_ms, 5000);
  EXPECT_EQ(d.get_time_limits().wait_step_ms, 5000);
  EXPECT_EQ(d.get_time_limits().idle_ms, 30000);
  EXPECT_EQ(d.get_time_limits().base_ms, 60000);
  EXPECT_EQ(d.get_time_limits().min_bytes_per_second, 2048);
  EXPECT_EQ(d.get_time_limits().min_average_bytes_per_second, 1024);
  EXPECT_EQ(d.get_time_limits().max_total_ms, 1800000);
}

// The same waits as the defaults, scaled down: quiet for longer than several wait steps but
// less than the idle limit, the download goes on and the file arrives whole.
TEST(http_downloader, a_quiet_step_alone_does_not_end_the_download) {
  // The server is silent for 0.7 s (`--stall 0.7`), about four 150 ms wait steps, but well under
  // the 2000 ms idle limit. The download must survive this.
  download_time_limits limits = quick_limits();
  limits.wait_step_ms = 150;
  limits.idle_ms = 2000;
  fault_result r = fetch_from("stall_then_finish", limits, {"--stall", "0.7"});
  EXPECT_EQ(r.result, 1) << r.log;
  EXPECT_EQ(r.file, script_body(1000));
  // A lower bound of 650 ms, 50 ms of slack below the 0.7 s stall, shows the stall really happened
  // rather than being skipped.
  EXPECT_GE(r.elapsed_ms, 650);
}

// The idle limit of 1500 ms is three 500 ms wait steps. The 60 s server stall would otherwise hang
// far longer, so the end must come from the idle limit, and the log must report 1500 ms.
TEST(http_downloader, the_idle_limit_ends_a_stall_and_names_itself) {
  download_time_limits limits = quick_limits();
  limits.wait_step_ms = 500;
  limits.idle_ms = 1500;
  fault_result r = fetch_from("stall_after_headers", limits, {"--stall", "60"});
  EXPECT_EQ(r.result, 0);
  EXPECT_NE(r.log.find("Error in quor_http_downloader::download(), no data from the server for 1500 ms, giving up."),
            std::string::npos)
      << r.log;
  // 1450 allows 50 ms of timer slack below the 1500 ms idle limit.
  EXPECT_GE(r.elapsed_ms, 1450);
  EXPECT_LT(r.elapsed_ms, 10000);
  EXPECT_FALSE(r.file_left);
}

// A server announcing 2 GB and dripping a byte every 100 ms: the size-based allowance alone
// would wait for days; the average rate and the absolute cap each end it.
TEST(http_downloader, a_huge_announced_size_buys_no_time) {
  // Each row isolates one limit. "average rate" requires 100 B/s, far above one byte per 100 ms,
  // with a cap of 1800000 ms that cannot fire first. "absolute cap" requires only 1 B/s but caps
  // the whole transfer at 2500 ms.
  struct row {
    const char* what;
    int min_average;
    int max_total_ms;
    const char* log;
  } rows[] = {
      {"average rate", 100, 1800000,
       "Error in quor_http_downloader::download(), transfer slower than 100 bytes per second ("},
      {"absolute cap", 1, 2500, "Error in quor_http_downloader::download(), transfer took longer than 2500 ms ("},
  };
  for (const row& w : rows) {
    download_time_limits limits = quick_limits();
    // `base_ms` 1000 keeps the grace period short, so either limit can act within the 8000 ms
    // bound checked below.
    limits.base_ms = 1000;
    limits.min_average_bytes_per_second = w.min_average;
    limits.max_total_ms = w.max_total_ms;
    fault_result r = fetch_from("drip_huge", limits);
    EXPECT_EQ(r.result, 0) << w.what;
    EXPECT_NE(r.log.find(w.log), std::string::npos) << w.what << "\n" << r.log;
    EXPECT_LT(r.elapsed_ms, 8000) << w.what;
    EXPECT_FALSE(r.file_left) << w.what;
  }
}

// HTTP/1.0 without a length and a body that never ends: the first byte past the limit stops
// it, and no file is left.
TEST(http_downloader, an_endless_body_stops_at_the_body_limit) {
  // `endless_http10` sends a body with no length and no end, so only the 1000-byte body limit can
  // stop it. `passed_body_limit()` must report that this was the cause.
  temp_dir scratch;
  script_http_server server("endless_http10");
  ASSERT_GT(server.port(), 0);
  quor_http_downloader d;
  d.set_time_limits(quick_limits());
  d.set_body_limit(1000);
  ASSERT_EQ(d.set_connection("127.0.0.1", server.port(), 0), 1);
  std::string destination = scratch.file("update.tmp");
  log_capture log;
  long long start = now_ms();
  EXPECT_EQ(d.download("127.0.0.1", "/soundpack/endless.ogg", destination.c_str()), 0);
  EXPECT_LT(now_ms() - start, 5000);
  EXPECT_TRUE(d.passed_body_limit());
  EXPECT_TRUE(log.contains("Error in quor_http_downloader::download(), the body is longer than the 1000 bytes "
                           "expected.")) << log.text();
  EXPECT_FALSE(file_exists(destination));

  // Announced longer than the limit: refused before a byte is written.
  script_http_server announced("longer_body");
  ASSERT_GT(announced.port(), 0);
  quor_http_downloader e;
  e.set_time_limits(quick_limits());
  e.set_body_limit(999);
  ASSERT_EQ(e.set_connection("127.0.0.1", announced.port(), 0), 1);
  EXPECT_EQ(e.download("127.0.0.1", "/x", destination.c_str()), 0);
  EXPECT_TRUE(e.passed_body_limit());
  EXPECT_FALSE(file_exists(destination));

  // A body of exactly the limit is whole.
  script_http_server exact("interim_then_ok");
  ASSERT_GT(exact.port(), 0);
  quor_http_downloader f;
  f.set_time_limits(quick_limits());
  f.set_body_limit(1000);
  ASSERT_EQ(f.set_connection("127.0.0.1", exact.port(), 0), 1);
  EXPECT_EQ(f.download("127.0.0.1", "/x", destination.c_str()), 1);
  EXPECT_FALSE(f.passed_body_limit());
  EXPECT_EQ(file_bytes(destination), script_body(1000));
}

// A FIFO or a link planted at the destination's name is never opened for writing: no wait on
// the FIFO, nothing written where the link points.
TEST(http_downloader, a_planted_fifo_or_link_at_the_destination_is_refused) {
  // Two traps sit at the destination: a FIFO, and a symlink to a `victim` path that does not yet
  // exist. Writing through the link would create `victim`. Opening the FIFO for writing with no
  // reader would block, which the 5 s bound detects.
  temp_dir scratch;
  std::string fifo = scratch.file("fifo.tmp");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::string link = scratch.file("link.tmp");
  std::string victim = scratch.file("victim");
  ASSERT_EQ(symlink(victim.c_str(), link.c_str()), 0);
  // A new server and downloader per destination, so the second attempt does not depend on the
  // state left by the first.
  for (const std::string& destination : {fifo, link}) {
    script_http_server server("interim_then_ok");
    ASSERT_GT(server.port(), 0);
    quor_http_downloader d;
    d.set_time_limits(quick_limits());
    ASSERT_EQ(d.set_connection("127.0.0.1", server.port(), 0), 1);
    log_capture log;
    long long start = now_ms();
    EXPECT_EQ(d.download("127.0.0.1", "/x", destination.c_str()), 0) << destination;
    EXPECT_LT(now_ms() - start, 5000);
    EXPECT_TRUE(log.contains("unable to open output file '" + destination + "'")) << log.text();
  }
  EXPECT_FALSE(file_exists(victim));
  struct stat info;
  // `lstat` does not follow links; the path must still be a FIFO, not replaced by a regular file.
  ASSERT_EQ(lstat(fifo.c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

// `closed_loopback_port()` supplies a port for the connection. `set_connection` still returns 1,
// so the failure must surface in `download()` as "connect failed" with no file created.
TEST(http_downloader, connect_failure) {
  quor_http_downloader d;
  ASSERT_EQ(d.set_connection("127.0.0.1", closed_loopback_port(), 0), 1);
  temp_dir scratch;
  log_capture log;
  EXPECT_EQ(d.download("127.0.0.1", "/x", scratch.file("x").c_str()), 0);
  EXPECT_TRUE(log.contains("Error in quor_http_downloader::download(), connect failed."));
  EXPECT_FALSE(file_exists(scratch.file("x")));
}

// Each null argument is refused by `download()` with its own log line. This runs on a downloader
// with no connection set.
TEST(http_downloader, refused_arguments) {
  struct row {
    const char* host;
    const char* path;
    const char* destination;
    const char* log;
  } rows[] = {
      {nullptr, "/p", "/tmp/x", "Error in quor_http_downloader::download(), NULL host."},
      {"h", nullptr, "/tmp/x", "Error in quor_http_downloader::download(), NULL path."},
      {"h", "/p", nullptr, "Error in quor_http_downloader::download(), NULL destination file name."},
  };
  for (const row& r : rows) {
    quor_http_downloader d;
    log_capture log;
    EXPECT_EQ(d.download(r.host, r.path, r.destination), 0);
    EXPECT_TRUE(log.contains(r.log)) << log.text();
  }
  // A 6000-character destination name is refused as too long before any connection is attempted.
  std::string long_name(6000, 'a');
  quor_http_downloader named;
  log_capture name_log;
  EXPECT_EQ(named.download("h", "/p", long_name.c_str()), 0);
  EXPECT_TRUE(name_log.contains("Error in quor_http_downloader::download(), destination file name too long."));

  quor_http_downloader d;
  log_capture log;
  // The two-argument `download()` passes no destination. With no data callback set either, there
  // is nowhere for the body to go, so it returns 0.
  EXPECT_EQ(d.download("h", "/p"), 0);
  EXPECT_TRUE(log.contains("Error in quor_http_downloader::download(), NULL destination file name and NULL download "
                           "data callback."));
  EXPECT_EQ(d.set_connection(nullptr, 80, 0), 0);
  EXPECT_TRUE(log.contains("Error in quor_http_downloader::set_connection(), NULL host name."));
  // A name under `.invalid` never resolves, so `set_connection` returns 0. The same object then
  // accepts a valid address and returns 1.
  EXPECT_EQ(d.set_connection("download.vandrel.invalid", 80, 0), 0);
  EXPECT_EQ(d.set_connection("127.0.0.1", 80, 0), 1);
}

}  // namespace
