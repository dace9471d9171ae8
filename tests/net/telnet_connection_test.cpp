// A MUD server over plain TCP (telnet://): the connection says it is not encrypted, starts no
// negotiation, and inflates MCCP2 below the parser: a marker split across reads, compressed
// bytes in the marker's read, plain bytes after the stream's end, corruption, and a bomb whose
// inflating is bounded per tick.
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <thread>
#include <unistd.h>

#include "connection_test_support.h"
#include "support/log_capture.h"

namespace {

const std::string DO_COMPRESS2 = "\xff\xfd\x56", DONT_COMPRESS2 = "\xff\xfe\x56";
const std::string WILL_COMPRESS2 = "\xff\xfb\x56", MARKER = "\xff\xfa\x56\xff\xf0";

std::string deflated(const std::string& text, bool finish) {
  z_stream z{};
  deflateInit(&z, 9);
  std::string out(compressBound((uLong)text.size()) + 64, '\0');
  z.next_in = (Bytef*)text.data();
  z.avail_in = (uInt)text.size();
  z.next_out = (Bytef*)&out[0];
  z.avail_out = (uInt)out.size();
  deflate(&z, finish ? Z_FINISH : Z_SYNC_FLUSH);
  out.resize(out.size() - z.avail_out);
  deflateEnd(&z);
  return out;
}

class telnet_connection_test : public connection_test {
 protected:
  void open() {
    point_at(listener.port());
    game_server_address address = connection.get_server();
    address.scheme = server_scheme::telnet;
    connection.set_server(address);
    connection.socket_connect(0, uuid);
    ASSERT_TRUE(tick_until([&] { return connection.is_connected(); }));
    fd = listener.accept_client();
    ASSERT_GE(fd, 0);
  }
  void TearDown() override {
    if (fd >= 0) close(fd);
  }
  void send(const std::string& bytes) { ASSERT_EQ(write(fd, bytes.data(), bytes.size()), (ssize_t)bytes.size()); }
  // Ticks until the main text holds `part` (bounded).
  bool shows(const std::string& part) { return tick_until([&] { return text.contains(part); }, 200); }
  // Compression agreed: the client's DO COMPRESS2 is read.
  void agree_compression() {
    send(WILL_COMPRESS2);
    tick_until([&] { return connection.get_outgoing().size() == 0 && connection.get_parser().telnet().option(86).him_enabled(); }, 100);
    EXPECT_EQ(read_plain(fd, 3, 5000), DO_COMPRESS2);
  }
  loopback_listener listener;
  int fd = -1;
};

TEST_F(telnet_connection_test, says_not_encrypted_and_starts_no_negotiation) {
  open();
  EXPECT_TRUE(text.contains("not encrypted")) << text.text;
  EXPECT_TRUE(connection.is_plain());
  for (int i = 0; i < 5; i++) connection.socket_handler(uuid);
  EXPECT_EQ(read_plain(fd, 1, 300), "") << "no login line and no offer of our own";
}

TEST_F(telnet_connection_test, compressed_bytes_in_the_markers_read_and_plain_bytes_after_the_end) {
  open();
  agree_compression();
  send("before " + MARKER + deflated("inside compressed ", true) + "after the end\r\n");
  EXPECT_TRUE(shows("after the end")) << text.text;
  EXPECT_TRUE(text.contains("before inside compressed after the end"));
}

TEST_F(telnet_connection_test, a_marker_split_across_reads) {
  open();
  agree_compression();
  // Each stream ends, so the next marker comes in plain bytes again.
  for (size_t cut = 1; cut < MARKER.size(); cut++) {
    const std::string line = "split at " + std::to_string(cut) + " works\r\n";
    const std::string stream = MARKER + deflated(line, true);
    send(stream.substr(0, cut));
    for (int i = 0; i < 3; i++) connection.socket_handler(uuid);
    send(stream.substr(cut));
    EXPECT_TRUE(shows(line.substr(0, line.size() - 2))) << text.text;
  }
}

TEST_F(telnet_connection_test, a_corrupt_stream_is_refused_and_the_connection_goes_on_plain) {
  log_capture log;
  open();
  // Twice: a server that compresses again and fails again is refused again, logged once.
  for (int round = 1; round <= 2; round++) {
    SCOPED_TRACE(round);
    agree_compression();
    send("ok " + MARKER + std::string("\x78\x9c\xff\xff\xff\xff garbage", 14));
    EXPECT_TRUE(shows("corrupt")) << text.text;
    EXPECT_EQ(read_plain(fd, 3, 5000), DONT_COMPRESS2);
    const std::string line = "plain again " + std::to_string(round);
    send(std::string("\xff\xfc\x56", 3) + line + "\r\n");
    EXPECT_TRUE(shows(line)) << text.text;
    EXPECT_TRUE(connection.is_connected());
    text.text.clear();
  }
  EXPECT_EQ(log.count("compressed stream is corrupt"), 1) << log.text();
}

// 64 MiB of inflated text from a few hundred KiB: no tick inflates more than its budget, and
// the text arrives over many ticks rather than in one frozen one.
TEST_F(telnet_connection_test, a_decompression_bomb_is_inflated_a_bounded_piece_per_tick) {
  open();
  agree_compression();
  const size_t bomb_size = 64u << 20;
  std::string bomb = deflated(std::string(bomb_size, 'A'), true);
  ASSERT_LT(bomb.size(), 200000u);
  send(MARKER);
  for (int i = 0; i < 3; i++) connection.socket_handler(uuid);
  // The writer runs on its own: the kernel's buffers hold only part of it.
  std::thread writer([&] {
    size_t at = 0;
    while (at < bomb.size()) {
      ssize_t n = write(fd, bomb.data() + at, bomb.size() - at);
      if (n <= 0) break;
      at += (size_t)n;
    }
    const std::string tail = "after the bomb\r\n";
    (void)!write(fd, tail.data(), tail.size());
  });
  size_t before = text.text.size();
  int ticks = 0;
  bool done = false;
  for (; ticks < 2000 && !done; ticks++) {
    connection.socket_handler(uuid);
    size_t grown = text.text.size() - before;
    EXPECT_LE(grown, (size_t)quor_game_connection::inflate_budget_per_tick + quor_game_connection::inflate_piece);
    if (text.text.size() == before) usleep(1000);
    before = text.text.size();
    done = text.contains("after the bomb");
    // Keep the recorded text from becoming the test's own memory problem.
    if (text.text.size() > (8u << 20)) {
      text.text.erase(0, text.text.size() - 64);
      before = text.text.size();
    }
  }
  writer.join();
  EXPECT_TRUE(done) << "the text after the bomb arrived";
  EXPECT_GE(ticks, (int)(bomb_size / quor_game_connection::inflate_budget_per_tick));
}

}  // namespace
