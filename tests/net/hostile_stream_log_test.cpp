// A server, hostile or merely colourful, must not be able to fill the disk through the debug
// log: what its bytes make the client log grows the log file by a bounded amount.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>

#include "display/ansi_text_model.h"
#include "display/text_scroll.h"
#include "display/text_store.h"
#include "net/game_connection.h"
#include "net/tag_dispatcher.h"
#include "net/stream_parser.h"
#include "support/temp_dir.h"
#include "support/text_doubles.h"
#include "util/debug_log.h"

namespace {

long long size_of(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 ? (long long)info.st_size : -1;
}

// Standard output would carry the same lines; the file is what is measured.
class log_to_file : public ::testing::Test {
 protected:
  void SetUp() override {
    path = dir.file("vandrel_vclient.txt");
    quor_client_set_debug_logfile_name(path.c_str());
    saved_level = debug_level;
    debug_level = 3;
  }
  void TearDown() override {
    debug_level = saved_level;
    if (quor_client_debug_logfile_is_open()) quor_client_debug_logfile_close();
    debug_log_set_clock(nullptr);
  }
  temp_dir dir;
  std::string path;
  int saved_level = 3;
};

class null_sink : public stream_sink {
 public:
  void text_run(const char*, int) override {}
  void tag(const char*, const char*, int) override {}
  void bell() override {}
  void echo(bool) override {}
  void telnet_reply(const char*, int) override {}
};

// Feeds the stream in read-sized blocks and stops as soon as the log passes `limit` bytes, so
// a runaway log fails the test instead of filling the disk.
long long feed_until(const std::string& stream, const std::string& path, long long limit,
                     void (*feed)(const char*, int, void*), void* context) {
  const size_t block = 4096;
  for (size_t at = 0; at < stream.size(); at += block) {
    size_t n = stream.size() - at < block ? stream.size() - at : block;
    feed(stream.data() + at, (int)n, context);
    if (size_of(path) > limit) return size_of(path);
  }
  return size_of(path);
}

std::string repeated(const std::string& piece, size_t total) {
  std::string out;
  while (out.size() < total) out += piece;
  return out;
}

TEST_F(log_to_file, a_megabyte_of_stray_semicolons_adds_one_line) {
  const struct {
    const char* what;
    std::string piece;
    int stray_per_piece;  // the ';' inside colour codes separate parameters and are no fault
  } streams[] = {
      {"\";x\"", ";x", 1},
      {"coloured text", "\x1b[1;32mgreen\x1b[0m one;for;all \x1b[0;31mred\x1b[0m\r\n", 2},
  };
  for (const auto& s : streams) {
    quor_stream_parser parser;
    long long before = size_of(path) > 0 ? size_of(path) : 0;
    auto feed = [](const char* bytes, int n, void* p) {
      null_sink sink;
      static_cast<quor_stream_parser*>(p)->process_socket_data(bytes, n, sink);
    };
    const std::string stream = repeated(s.piece, 1 << 20);
    long long after = feed_until(stream, path, before + 1000000, feed, &parser);
    EXPECT_LT(after - before, 400) << s.what;
    // Every one of them was found (and shown as text), only not logged.
    EXPECT_EQ(parser.faults().count(stream_fault_log::stray_semicolon),
              (int64_t)(stream.size() / s.piece.size()) * s.stray_per_piece)
        << s.what;
  }
}

class null_host : public game_connection_host {
 public:
  void ring_bell() override {}
  void set_password_mode(bool) override {}
  void connect_starting() override {}
  void connect_succeeded() override {}
  void drop_resetting() override {}
  void drop_finished() override {}
  known_server_keys& server_keys() override { return keys; }
  void server_keys_changed() override {}
  known_server_keys keys;
};

// The dispatch as the client has it, with no panel registered: every tag is unhandled and
// says so in the log.
class dispatch_host : public tag_dispatch_host {
 public:
  void character_login(const char*) override {}
  void set_login_state(int) override {}
  bool colorflash_enabled() override { return true; }
  long long ping_elapsed_ms() override { return 0; }
};

// The real road of server text: parser, tag dispatch and ANSI display, each of which logs.
class ansi_output : public null_text_output {
 public:
  ansi_output() {
    int widths[256];
    for (int& w : widths) w = 8;
    store.set_char_widths(widths, 16);
    store.set_window_size(640, 400);
  }
  void display_socket_data(const char* data, int length) override { model.display_socket_data(data, length); }

 private:
  text_store store;
  text_scroll_hooks hooks;
  text_scroll scroll{store, hooks};
  ansi_text_model model{store, scroll};
};

int64_t fake_now = 0;
int64_t fake_clock() { return fake_now; }

TEST_F(log_to_file, whatever_the_server_sends_the_log_stays_within_its_budget) {
  fake_now = 0;
  debug_log_set_clock(fake_clock);
  ansi_output output;
  null_host host;
  tag_router router;
  dispatch_host tag_host;
  plain_redirect_display display(output);
  tag_dispatcher dispatcher(router, tag_host, display);
  quor_game_connection connection(output, host, dispatcher);
  // Every piece makes some layer log: tag echoes, unknown ANSI codes, framing faults.
  const std::string hostile = repeated(";tq;;sa;1;tb;\x1b[99m\x1b[9999m;e" + std::string(70, 'e') + ";x", 8 << 20);
  const int seconds = 120;
  const size_t per_second = hostile.size() / seconds;
  long long before = size_of(path) > 0 ? size_of(path) : 0;
  for (int second = 0; second < seconds; second++) {
    fake_now = second * 1000;
    for (size_t at = second * per_second; at < (second + 1) * per_second; at += 4096) {
      size_t n = (second + 1) * per_second - at < 4096 ? (second + 1) * per_second - at : 4096;
      connection.process_socket_data(hostile.data() + at, (int)n);
    }
    ASSERT_LE(size_of(path) - before, server_log_burst + (long long)server_log_rate * second + 200)
        << "after " << second << " s";
  }
  long long grown = size_of(path) - before;
  // The budget was used, not merely avoided: the flood really did log.
  EXPECT_GT(grown, server_log_burst);
  EXPECT_LE(grown, server_log_burst + (long long)server_log_rate * seconds + 200);
}

}  // namespace
