/*
 * Tests the game connection in two ways: against a loopback TLS server run on a thread by
 * tls_test_server, and by feeding bytes straight into process_socket_data. point_at chooses the
 * target, trust registers the server's key beforehand (these runs record no keys-saved call), and
 * socket_handler or tick_until drives the connect and the I/O. server.serve must be called before
 * the ticks that connect, and server.join waits for its handler, so values it captured are only
 * read after join. host.calls records the host's callbacks in order, and text, inbound and host
 * keep what reached the display, the tag dispatch and the window.
 */
#include "net/game_connection.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <sys/socket.h>
#include <unistd.h>

#include "connection_test_support.h"
#include "loopback_servers.h"
#include "support/log_capture.h"

namespace {

// No socket_connect is called: the first socket_handler tick starts the connect by itself, and the
// login line goes out before anything queued by send_line.
TEST_F(connection_test, first_tick_connects_and_the_login_line_comes_first) {
  tls_test_server server;
  std::string first, second;
  server.serve([&](SSL* tls, int) {
    first = tls_test_server::read_line(tls);
    second = tls_test_server::read_line(tls);
  });
  point_at(server.port());
  trust(server);
  // One tick only begins the connect, so the text checked here is the reset and the connecting
  // notice, not a login.
  connection.socket_handler(uuid);
  EXPECT_TRUE(text.contains("[end][reset]\n\nConnecting to server...\n"));
  ASSERT_TRUE(tick_until([&] { return connection.is_connected(); }));
  EXPECT_EQ(host.calls, "starting connected ");
  connection.send_line("look");
  // Waiting for the outgoing buffer to drain means "look" was written before join reads it.
  ASSERT_TRUE(tick_until([&] { return connection.get_outgoing().size() == 0; }));
  server.join();
  EXPECT_EQ(first, std::string("_vClient ") + uuid + " 1.095-gtk-test1");
  EXPECT_EQ(second, "look");
  connection.get_socket().close();
}

// A telnet MUD behind TLS: in plain mode nothing is sent before the player types (no login
// line for it to take as a name), its option requests are answered at once, and its ';' is
// text. A later connect in the game's mode on the same socket sends the login line again and
// complains about nothing.
TEST_F(connection_test, plain_mode_sends_no_login_line_and_answers_telnet) {
  tls_test_server server;
  std::string replies, typed;
  server.serve([&](SSL* tls, int) {
    tls_test_server::write_all(tls, "Hello;world;s\r\nPassword: \xff\xfd\x18\xff\xfb\x01");
    // Exactly six bytes are read: the two three-byte telnet answers, sent before the player types
    // anything.
    replies = tls_test_server::read_bytes(tls, 6);
    typed = tls_test_server::read_line(tls);
    // Withdrawing the earlier offer is what ends password mode, so password-off follows
    // password-on in host.calls.
    tls_test_server::write_all(tls, "\xff\xfc\x01\r\nWelcome.\r\n");
    tls_test_server::read_bytes(tls, 3);
    tls_test_server::close_cleanly(tls);
  });
  point_at(server.port());
  trust(server);
  log_capture log;
  connection.socket_connect(0, uuid, connect_mode::plain);
  EXPECT_TRUE(connection.is_plain());
  EXPECT_TRUE(text.contains("Connecting to server...\nPlain mode: every ';' is text"));
  // Sending only after password-on means "secret" is typed while the client's echo is off.
  ASSERT_TRUE(tick_until([&] { return host.calls.find("password-on") != std::string::npos; }));
  connection.send_line("secret");
  ASSERT_TRUE(tick_until([&] { return text.contains("Connection closed by server."); }));
  server.join();
  // Plain mode takes part in the MUD options: the terminal type is agreed, the echo too.
  EXPECT_EQ(replies, "\xff\xfb\x18\xff\xfd\x01");
  EXPECT_EQ(typed, "secret");
  // Every ';' stays as text and the telnet sequences are removed, while the CR LF pairs pass
  // through unchanged.
  EXPECT_TRUE(text.contains("Hello;world;s\r\nPassword: \r\nWelcome.\r\n"));
  EXPECT_TRUE(inbound.tags.empty());
  EXPECT_EQ(host.calls, "starting connected password-on password-off drop-reset drop-done ");

  // The same socket again, in the game's mode.
  std::string first;
  server.serve([&](SSL* tls, int) { first = tls_test_server::read_line(tls); });
  // The same server object serves a second time; the log is checked for "ssl already enabled" to
  // show that switching mode on the same socket leaves no TLS state behind.
  connection.socket_connect(0, uuid, connect_mode::game);
  EXPECT_FALSE(connection.is_plain());
  ASSERT_TRUE(tick_until([&] { return logged_in(); }));
  server.join();
  EXPECT_EQ(first, std::string("_vClient ") + uuid + " 1.095-gtk-test1");
  EXPECT_FALSE(log.contains("ssl already enabled")) << log.text();
  connection.get_socket().close();
}

// Each mode is tried in turn with a resolver that always fails: session_default follows
// set_plain_by_default, and game and plain override it. Ticking until the attempt ends matters,
// because a still-pending connect is not started twice.
TEST_F(connection_test, the_session_default_decides_when_the_connect_does_not) {
  connection.set_plain_by_default(true);
  point_at(1, "nowhere.invalid");
  connection.get_connect_attempt().set_resolver([](const char*, in_addr*) { return false; });
  const connect_mode modes[] = {connect_mode::session_default, connect_mode::game, connect_mode::plain};
  const bool plain[] = {true, false, true};
  for (int i = 0; i < 3; i++) {
    connection.socket_connect(0, uuid, modes[i]);
    EXPECT_EQ(connection.is_plain(), plain[i]) << i;
    tick_until([&] { return !connection.is_connecting(); }, 100);
  }
  connection.set_plain_by_default(false);
  connection.socket_connect(0, uuid);
  EXPECT_FALSE(connection.is_plain());
  tick_until([&] { return !connection.is_connecting(); }, 100);
}

TEST_F(connection_test, clean_close_by_the_server) {
  tls_test_server server;
  server.serve([&](SSL* tls, int) {
    tls_test_server::read_line(tls);
    tls_test_server::write_all(tls, "Bye.\r\n");
    tls_test_server::close_cleanly(tls);
  });
  point_at(server.port());
  trust(server);
  // The state is set to playing before the first tick, so the drop can be seen to return it to
  // login_none before the panels are reset.
  connection.set_login_state(quor_game_connection::login_playing);
  ASSERT_TRUE(tick_until([&] { return text.contains("Connection closed by server."); }));
  server.join();
  EXPECT_TRUE(text.contains("Bye.\r\n"));
  EXPECT_TRUE(text.contains("[reset]\n\nConnection closed by server.\n\nTo log in again, type '[1,33]connect[0,37]' or use "
                            "the [1,33]File / Connect[0,37] menu option.\n\n"));
  EXPECT_EQ(connection.get_login_state(), quor_game_connection::login_none);
  // The panels are reset for a client that no longer plays.
  EXPECT_EQ(host.login_state_at_reset, quor_game_connection::login_none);
  EXPECT_EQ(host.calls, "starting connected drop-reset drop-done ");
  // The next ticks find nothing more to report.
  tick_until([] { return false; }, 3);
  EXPECT_EQ(host.calls, "starting connected drop-reset drop-done ");
}

TEST_F(connection_test, reset_by_the_server_is_a_lost_connection) {
  tls_test_server server;
  server.serve([&](SSL* tls, int fd) {
    tls_test_server::read_line(tls);
    // A reset of the socket, rather than a TLS close, is what should be reported as a lost
    // connection.
    reset_connection(dup(fd));
  });
  point_at(server.port());
  trust(server);
  ASSERT_TRUE(tick_until([&] { return text.contains("Connection to server lost."); }));
  server.join();
  EXPECT_FALSE(text.contains("Connection closed by server."));
}

TEST_F(connection_test, refused_connect_tells_the_player) {
  point_at(closed_loopback_port());
  ASSERT_TRUE(tick_until([&] { return text.contains("\n\nUnable to connect to server.\n\n"); }));
  EXPECT_TRUE(text.contains("Connecting to server...\n"));
  EXPECT_EQ(host.calls, "starting drop-reset drop-done ");
  EXPECT_FALSE(connection.is_connected());
  // Only the first tick connects by itself.
  connection.socket_handler(uuid);
  EXPECT_EQ(host.calls, "starting drop-reset drop-done ");
}

TEST_F(connection_test, a_requested_disconnect_is_not_reported_again_as_lost) {
  tls_test_server server;
  // The server keeps reading for up to two seconds, so the close comes from the client's drop and
  // not from the server.
  server.serve([&](SSL* tls, int) { tls_test_server::read_bytes(tls, 1000000, 2000); });
  point_at(server.port());
  trust(server);
  ASSERT_TRUE(tick_until([&] { return logged_in(); }));
  connection.socket_handler(uuid);
  connection.drop_connection("Disconnecting.");
  // Ticks after the requested drop must not add a "lost" report.
  connection.socket_handler(uuid);
  connection.socket_handler(uuid);
  server.join();
  EXPECT_TRUE(text.contains("Disconnecting."));
  EXPECT_FALSE(text.contains("Connection to server lost."));
}

TEST_F(connection_test, a_slow_reader_gets_every_byte_in_order) {
  // Small buffers on both ends and a reader that waits: writes come back partial or empty.
  tls_test_server server(4096);
  std::atomic<bool> start_reading{false};
  std::atomic<size_t> expected_size{0};
  std::string received;
  server.serve([&](SSL* tls, int) {
    tls_test_server::read_line(tls);
    // The server waits for up to ten seconds before reading, so the client's writes fill both
    // buffers and come back partial.
    for (int i = 0; i < 1000 && !start_reading; i++) usleep(10000);
    received = tls_test_server::read_bytes(tls, expected_size, 30000);
  });
  point_at(server.port());
  trust(server);
  ASSERT_TRUE(tick_until([&] { return logged_in(); }));
  int small = 4096;
  // The send buffer is shrunk only after login, so the handshake is unaffected.
  setsockopt(connection.get_socket().descriptor(), SOL_SOCKET, SO_SNDBUF, &small, sizeof small);

  std::string expected;
  bool kept_some = false;
  // Until a tick leaves bytes behind, and a little beyond, at most about 16 MB.
  for (int tick = 0, after = 0; tick < 2000 && after < 20; tick++) {
    while (connection.get_outgoing().size() < 10000 - 12) {
      char line[24];
      snprintf(line, sizeof line, "line %06d", (int)(expected.size() / 12));
      connection.send_line(line);
      expected += line;
      expected += '\n';
    }
    connection.socket_handler(uuid);
    if (connection.get_outgoing().size() > 0) kept_some = true;
    if (kept_some) after++;
  }
  ASSERT_TRUE(kept_some);
  expected_size = expected.size();
  start_reading = true;
  ASSERT_TRUE(tick_until([&] { return connection.get_outgoing().size() == 0; }, 1500));
  server.join();
  EXPECT_EQ(received.size(), expected.size());
  // EXPECT_TRUE on == keeps a mismatch from printing megabytes of both strings.
  EXPECT_TRUE(received == expected);
  connection.get_socket().close();
}

TEST_F(connection_test, parsed_stream_reaches_text_host_and_tags) {
  // Traced: "hello" is text, ";tping;" is a tag with an empty value, the 0x07 byte rings the bell,
  // and ";sfoo;bar;efoo;" is the tag foo holding "bar". Tags are recorded as name|value.
  const std::string block = "hello;tping;\x07;sfoo;bar;efoo;";
  connection.process_socket_data(block.data(), (int)block.size());
  EXPECT_EQ(text.text, "hello");
  EXPECT_EQ(text.refreshes, 1);
  EXPECT_EQ(host.calls, "bell ");
  EXPECT_EQ(inbound.tags, (std::vector<std::string>{"ping|", "foo|bar"}));
  // Each three-byte telnet sequence switches password mode, in the order sent; the text gains a
  // newline here.
  connection.process_socket_data("\xff\xfe\x01", 3);
  connection.process_socket_data("\xff\xfd\x01", 3);
  EXPECT_EQ(host.calls, "bell password-on password-off ");
  EXPECT_EQ(text.text, "hello\n");
  // A block without text refreshes nothing.
  EXPECT_EQ(text.refreshes, 2);
}

TEST_F(connection_test, diverted_text_goes_to_the_other_display) {
  recording_output popup;
  inbound.target = &popup;
  connection.process_socket_data("aside", 5);
  inbound.target = &text;
  connection.process_socket_data("main", 4);
  EXPECT_EQ(popup.text, "aside");
  EXPECT_EQ(popup.refreshes, 1);
  EXPECT_EQ(text.text, "main");
}

TEST_F(connection_test, end_current_line_resets_the_parser) {
  // The 16 bytes end inside an unfinished tag; end_current_line returns the parser to text and
  // writes "[end][reset]\n".
  connection.process_socket_data(";sfoo;unfinished", 16);
  connection.end_current_line();
  EXPECT_EQ(connection.get_parser().get_state(), quor_stream_parser::state_text);
  connection.process_socket_data("text", 4);
  EXPECT_EQ(text.text, "[end][reset]\ntext");
}

TEST_F(connection_test, ping_and_status_report_only_go_out_while_playing) {
  // Before playing, a ping queues nothing and is not counted.
  connection.send_ping();
  EXPECT_EQ(connection.get_outgoing().size(), 0);
  connection.set_login_state(quor_game_connection::login_playing);
  connection.send_ping();
  EXPECT_EQ(std::string(connection.get_outgoing().data(), (size_t)connection.get_outgoing().size()), "vcping\n");
  EXPECT_EQ(connection.get_ping_count(), 1);
  EXPECT_GE(connection.ping_elapsed_ms(), 0);

  connection.request_status_report();
  // Two requests need only one report, which clears the flag once it is sent.
  connection.request_status_report();
  EXPECT_TRUE(connection.is_status_report_needed());
  status_report_settings settings;
  settings.sounds_enabled = true;
  connection.send_status_report(settings);
  EXPECT_FALSE(connection.is_status_report_needed());
  // sounds_enabled gives the leading 1 of the twenty flag characters; the report follows the
  // earlier ping in the same buffer.
  EXPECT_EQ(std::string(connection.get_outgoing().data(), (size_t)connection.get_outgoing().size()),
            "vcping\nvclstatus 10000000000000000000  0  0  0\n");
}

}  // namespace
