// Faulty servers (tools/test_http_server.py): each fault ends the download with 0, its log line,
// no file where a whole one was promised, and no hang.
#include <chrono>
#include <gtest/gtest.h>
#include <string>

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

fault_result fetch_from(const std::string& scenario, const download_time_limits& limits,
                        const std::vector<std::string>& options = {}) {
  temp_dir scratch;
  script_http_server server(scenario, options);
  EXPECT_GT(server.port(), 0) << scenario;
  quor_http_downloader d;
  d.set_time_limits(limits);
  EXPECT_EQ(d.set_connection("127.0.0.1", server.port(), 0), 1);
  std::string destination = scratch.file("out.bin");
  log_capture log;
  long long start = now_ms();
  fault_result r;
  r.result = d.download("127.0.0.1", "/soundpack/x.ogg", destination.c_str());
  r.elapsed_ms = now_ms() - start;
  r.file_left = file_exists(destination);
  r.file = file_bytes(destination);
  r.log = log.text();
  return r;
}

struct fault_case {
  const char* scenario;
  const char* log_line;
  const char* second_line;  // the downloader's own line after the processor's reason, if any
};

void PrintTo(const fault_case& c, std::ostream* out) { *out << c.scenario; }

class faults : public ::testing::TestWithParam<fault_case> {};

TEST_P(faults, end_with_zero_a_log_line_and_no_file) {
  const fault_case& c = GetParam();
  fault_result r = fetch_from(c.scenario, quick_limits());
  EXPECT_EQ(r.result, 0);
  EXPECT_FALSE(r.file_left) << c.scenario;
  EXPECT_NE(r.log.find(c.log_line), std::string::npos) << r.log;
  if (c.second_line) {
    EXPECT_NE(r.log.find(c.second_line), std::string::npos) << r.log;
  }
  // Bounded by the quick limits (idle 600 ms), far below any hang.
  EXPECT_LT(r.elapsed_ms, 10000) << c.scenario;
}

const char* fetch_failed = "Error in quor_http_downloader::download(), http data fetch failed.";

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

// The limits a downloader uses unless told otherwise: 5 s per wait, 30 s without any byte.
TEST(http_downloader, default_limits) {
  quor_http_downloader d;
  EXPECT_EQ(d.get_time_limits().connect_ms, 5000);
  EXPECT_EQ(d.get_time_limits().wait_step_ms, 5000);
  EXPECT_EQ(d.get_time_limits().idle_ms, 30000);
}

TEST(http_downloader, default_limits_wait_past_a_quiet_step) {
  // Quiet for 6.5 s, longer than one 5 s wait: reading goes on and the file arrives whole.
  fault_result r = fetch_from("stall_then_finish", download_time_limits());
  EXPECT_EQ(r.result, 1) << r.log;
  EXPECT_EQ(r.file, script_body(1000));
  EXPECT_GE(r.elapsed_ms, 6000);
}

TEST(http_downloader, default_limits_end_a_stall_after_30_seconds) {
  fault_result r = fetch_from("stall_after_headers", download_time_limits(), {"--stall", "60"});
  EXPECT_EQ(r.result, 0);
  EXPECT_NE(r.log.find("Error in quor_http_downloader::download(), no data from the server for 30000 ms, giving up."),
            std::string::npos)
      << r.log;
  EXPECT_GE(r.elapsed_ms, 29900);
  EXPECT_LT(r.elapsed_ms, 40000);
  EXPECT_FALSE(r.file_left);
}

TEST(http_downloader, connect_failure) {
  quor_http_downloader d;
  ASSERT_EQ(d.set_connection("127.0.0.1", closed_loopback_port(), 0), 1);
  temp_dir scratch;
  log_capture log;
  EXPECT_EQ(d.download("127.0.0.1", "/x", scratch.file("x").c_str()), 0);
  EXPECT_TRUE(log.contains("Error in quor_http_downloader::download(), connect failed."));
  EXPECT_FALSE(file_exists(scratch.file("x")));
}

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
  std::string long_name(6000, 'a');
  quor_http_downloader named;
  log_capture name_log;
  EXPECT_EQ(named.download("h", "/p", long_name.c_str()), 0);
  EXPECT_TRUE(name_log.contains("Error in quor_http_downloader::download(), destination file name too long."));

  quor_http_downloader d;
  log_capture log;
  EXPECT_EQ(d.download("h", "/p"), 0);
  EXPECT_TRUE(log.contains("Error in quor_http_downloader::download(), NULL destination file name and NULL download "
                           "data callback."));
  EXPECT_EQ(d.set_connection(nullptr, 80, 0), 0);
  EXPECT_TRUE(log.contains("Error in quor_http_downloader::set_connection(), NULL host name."));
  EXPECT_EQ(d.set_connection("download.vandrel.invalid", 80, 0), 0);
  EXPECT_EQ(d.set_connection("127.0.0.1", 80, 0), 1);
}

}  // namespace
