// Downloads from real servers on loopback: nginx (lengths, chunked, gzip, 404) and Python's
// http.server speaking HTTP/1.0 (bodies that end with the connection).
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <zlib.h>

#include "download_test_support.h"
#include "http_test_servers.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "update/quor_http_downloader.h"

namespace {

const int file_size = 300000;

// The byte pattern mixes `i*131` with `i/977`, so it does not repeat every 256 bytes and a
// misplaced or repeated block would change the comparison.
std::string file_content() {
  std::string s((size_t)file_size, 0);
  for (int i = 0; i < file_size; i++) s[(size_t)i] = (char)((i * 131 + i / 977) & 255);
  return s;
}

// 20000 short text lines: compressible plain text for the gzip cases, compared byte for byte.
std::string words_content() {
  std::string s;
  for (int i = 0; i < 20000; i++) s += "word " + std::to_string(i) + "\n";
  return s;
}

// The fixture fills a `www` tree and an empty `out` directory under `scratch`. `start_nginx()`
// serves `www` and points the fixture's downloader `d` at it; `fetch()` writes into `out`.
class served_files : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(scratch.path().empty());
    open_for_nginx(scratch.path());
    www = scratch.file("www");
    out = scratch.file("out");
    mkdir(www.c_str(), 0755);
    mkdir(out.c_str(), 0755);
    write_file(www + "/file.bin", file_content());
    write_file(www + "/with space.bin", "spaced");
    write_file(www + "/empty.bin", "");
    write_file(www + "/words.txt", words_content());
    // The gzip copy of the words file is written with zlib and made readable (0644). The
    // precompressed test compares against these exact bytes.
    gzFile gz = gzopen((www + "/words.txt.gz").c_str(), "wb");
    ASSERT_TRUE(gz);
    std::string words = words_content();
    gzwrite(gz, words.data(), (unsigned)words.size());
    gzclose(gz);
    chmod((www + "/words.txt.gz").c_str(), 0644);
  }

  // An ASSERT failure here returns only from this helper, not from the calling test.
  void start_nginx() {
    nginx = std::make_unique<nginx_server>(www, scratch.path());
    ASSERT_TRUE(nginx->running()) << nginx->failure();
    ASSERT_EQ(d.set_connection("127.0.0.1", nginx->port(), 0), 1);
  }

  int fetch(const std::string& path, const std::string& name) {
    return d.download("127.0.0.1", path.c_str(), (out + "/" + name).c_str());
  }

  temp_dir scratch;
  std::string www, out;
  std::unique_ptr<nginx_server> nginx;
  quor_http_downloader d;
};

// Progress must start at (0, size), end at (size, size), and rise strictly in between, with no
// error or warning logged.
TEST_F(served_files, nginx_file_with_content_length) {
  start_nginx();
  log_capture log;
  progress_log progress;
  d.set_progress_callback(&progress_log::record, &progress);
  EXPECT_EQ(fetch("/file.bin", "file.bin"), 1) << log.text();
  EXPECT_EQ(file_bytes(out + "/file.bin"), file_content());
  ASSERT_GE(progress.reports.size(), 2u);
  EXPECT_EQ(progress.reports.front(), std::make_pair(0LL, (long long)file_size));
  EXPECT_EQ(progress.reports.back(), std::make_pair((long long)file_size, (long long)file_size));
  for (size_t i = 1; i < progress.reports.size(); i++)
    EXPECT_LT(progress.reports[i - 1].first, progress.reports[i].first);
  EXPECT_FALSE(log.contains("Error")) << log.text();
  EXPECT_FALSE(log.contains("Warning")) << log.text();
}

// Chunked transfer announces no length, so the last report carries -1 as the total.
TEST_F(served_files, nginx_chunked_file) {
  start_nginx();
  log_capture log;
  progress_log progress;
  d.set_progress_callback(&progress_log::record, &progress);
  EXPECT_EQ(fetch("/chunked/file.bin", "file.bin"), 1) << log.text();
  EXPECT_EQ(file_bytes(out + "/file.bin"), file_content());
  ASSERT_FALSE(progress.reports.empty());
  // No length announced.
  EXPECT_EQ(progress.reports.back(), std::make_pair((long long)file_size, -1LL));
}

// The stored file equals the plain text, not gzip bytes.
TEST_F(served_files, nginx_gzip_is_not_used_because_the_request_asks_for_identity) {
  start_nginx();
  EXPECT_EQ(fetch("/gzip/words.txt", "words.txt"), 1);
  EXPECT_EQ(file_bytes(out + "/words.txt"), words_content());
}

TEST_F(served_files, nginx_precompressed_body_is_stored_as_sent) {
  // A server that sends gzip anyway ("gzip_static always"): the Content-Encoding header is not
  // interpreted, so the file holds the compressed bytes the server sent (the updater inflates its
  // gzip file list itself).
  start_nginx();
  EXPECT_EQ(fetch("/precompressed/words.txt", "words.txt"), 1);
  EXPECT_EQ(file_bytes(out + "/words.txt"), file_bytes(www + "/words.txt.gz"));
}

TEST_F(served_files, nginx_empty_file_and_path_with_a_space) {
  start_nginx();
  EXPECT_EQ(fetch("/empty.bin", "empty.bin"), 1);
  EXPECT_TRUE(file_exists(out + "/empty.bin"));
  EXPECT_EQ(file_bytes(out + "/empty.bin"), "");
  EXPECT_EQ(fetch("/with space.bin", "spaced.bin"), 1);
  EXPECT_EQ(file_bytes(out + "/spaced.bin"), "spaced");
}

// A 404 leaves no file under a new name. A second 404 aimed at an existing `old.bin` must leave
// its "old" contents untouched.
TEST_F(served_files, nginx_404_creates_no_file_and_leaves_an_old_one_alone) {
  start_nginx();
  log_capture log;
  EXPECT_EQ(fetch("/missing.bin", "missing.bin"), 0);
  EXPECT_FALSE(file_exists(out + "/missing.bin"));
  EXPECT_TRUE(log.contains("Warning in quor_http_downloader::callback_message_received(), download failed for file '" +
                           out + "/missing.bin'.  Aborting download."));
  EXPECT_TRUE(log.contains("Error in quor_http_downloader::download(), http data fetch failed."));
  write_file(out + "/old.bin", "old");
  EXPECT_EQ(fetch("/missing.bin", "old.bin"), 0);
  EXPECT_EQ(file_bytes(out + "/old.bin"), "old");
}

// A fresh downloader per path keeps the fixture's `d` in file mode; the test below shows that file
// downloads are refused once a data callback is set.
TEST_F(served_files, nginx_into_a_data_callback) {
  start_nginx();
  for (const char* path : {"/file.bin", "/chunked/file.bin"}) {
    quor_http_downloader fresh;
    ASSERT_EQ(fresh.set_connection("127.0.0.1", nginx->port(), 0), 1);
    data_sink sink;
    fresh.set_data_callback(&data_sink::take, &sink);
    fresh.set_progress_callback(&data_sink::record, &sink);
    EXPECT_EQ(fresh.download("127.0.0.1", path), 1) << path;
    EXPECT_EQ(sink.bytes, file_content()) << path;
    ASSERT_FALSE(sink.progress.empty());
    EXPECT_EQ(sink.progress.back().first, (long long)file_size);
  }
}

// With `refuse_after` set to 10000, the download fails after the sink has taken only part of the
// 300000 bytes. This shows that a failing data callback stops the transfer.
TEST_F(served_files, nginx_data_callback_failures) {
  start_nginx();
  log_capture log;
  data_sink sink;
  d.set_data_callback(&data_sink::take, &sink);
  EXPECT_EQ(d.download("127.0.0.1", "/missing.bin"), 0);
  EXPECT_TRUE(log.contains(
      "Warning in quor_http_downloader::callback_message_received(), download failed in callback mode."));
  EXPECT_EQ(sink.bytes, "");

  log.clear();
  sink.refuse_after = 10000;
  EXPECT_EQ(d.download("127.0.0.1", "/file.bin"), 0);
  EXPECT_TRUE(log.contains("Error in quor_http_downloader::download(), http data fetch failed."));
  EXPECT_LT(sink.bytes.size(), (size_t)file_size);

  // A file download after a data callback was set is refused before any connection.
  log.clear();
  EXPECT_EQ(fetch("/file.bin", "file.bin"), 0);
  EXPECT_TRUE(log.contains("Error in quor_http_downloader::download(), attempt to do file based download after "
                           "setting data callback."));
  EXPECT_FALSE(file_exists(out + "/file.bin"));
}

// A destination inside a missing directory fails to open, and the log names the full path.
TEST_F(served_files, nginx_unwritable_destination) {
  start_nginx();
  log_capture log;
  EXPECT_EQ(fetch("/file.bin", "no-such-dir/file.bin"), 0);
  EXPECT_TRUE(log.contains("Warning in quor_http_downloader::callback_message_received(), unable to open output file '" +
                           out + "/no-such-dir/file.bin'.  Aborting download."));
}

// The Python `files` server serves the same `www` root over HTTP/1.0. The body ends with the
// connection, so the final total is -1, and a missing file still gives 0 with no file created.
TEST_F(served_files, python_http10_body_ends_with_the_connection) {
  script_http_server server("files", {"--root", www, "--lifetime", "60"});
  ASSERT_GT(server.port(), 0);
  ASSERT_EQ(d.set_connection("127.0.0.1", server.port(), 0), 1);
  log_capture log;
  progress_log progress;
  d.set_progress_callback(&progress_log::record, &progress);
  EXPECT_EQ(fetch("/file.bin", "file.bin"), 1) << log.text();
  EXPECT_EQ(file_bytes(out + "/file.bin"), file_content());
  ASSERT_FALSE(progress.reports.empty());
  EXPECT_EQ(progress.reports.back(), std::make_pair((long long)file_size, -1LL));
  EXPECT_EQ(fetch("/missing.bin", "missing.bin"), 0);
  EXPECT_FALSE(file_exists(out + "/missing.bin"));
}

}  // namespace
