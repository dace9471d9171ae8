// The game connection's test fixture: a main text and a frame that record what they are told,
// and ticks run the way the main frame's timer runs them.
#pragma once

#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <unistd.h>

#include "config/known_server_keys.h"
#include "loopback_servers.h"
#include "net/game_connection.h"
#include "net/tls_context.h"

inline const char* const uuid = "DFLTabcdef0123456789abcdef012345";

// Records the main text: plain text as it is, colour changes and refreshes in brackets.
class recording_output : public text_output {
 public:
  void display_socket_data(const char* data, int length) override { text.append(data, (size_t)length); }
  void output_text(const char* t) override { text += t; }
  void set_colors(int attributes, int color) override {
    char mark[32];
    snprintf(mark, sizeof mark, "[%d,%x]", attributes, color);
    text += mark;
  }
  void reset_colors() override { text += "[reset]"; }
  void follow_end() override { text += "[end]"; }
  void refresh() override { refreshes++; }
  bool has_partial_line() const override { return false; }
  void flush_partial_line() override {}
  bool contains(const std::string& part) const { return text.find(part) != std::string::npos; }
  std::string text;
  int refreshes = 0;
};

class recording_host : public game_connection_host {
 public:
  void ring_bell() override { calls += "bell "; }
  void set_password_mode(bool on) override { calls += on ? "password-on " : "password-off "; }
  void connect_starting() override { calls += "starting "; }
  void connect_succeeded() override { calls += "connected "; }
  void drop_resetting() override {
    calls += "drop-reset ";
    login_state_at_reset = connection ? connection->get_login_state() : -1;
  }
  void drop_finished() override { calls += "drop-done "; }
  known_server_keys& server_keys() override { return keys; }
  void server_keys_changed() override { calls += "keys-saved "; }
  std::string calls;
  known_server_keys keys;
  const quor_game_connection* connection = nullptr;
  int login_state_at_reset = -1;
};

// The owner's side: records tags and says where text goes now.
class recording_inbound : public inbound_sink {
 public:
  explicit recording_inbound(text_output& main) : target(&main) {}
  void process_tagged_data(const char* name, const char* data, int length) override {
    tags.push_back(std::string(name) + "|" + std::string(data, (size_t)length));
  }
  text_output& text_target() override { return *target; }
  text_output* target;
  std::vector<std::string> tags;
};

class connection_test : public ::testing::Test {
 protected:
  void SetUp() override {
    signal(SIGPIPE, SIG_IGN);
    ASSERT_EQ(init_ssl(), 1);
    host.connection = &connection;
  }
  void point_at(int port, const char* host_name = "127.0.0.1") {
    game_server_address address;
    snprintf(address.host, sizeof address.host, "%s", host_name);
    address.port = port;
    connection.set_server(address);
  }
  // The test's explicit trust in its server's certificate.
  void trust(const tls_test_server& server) {
    host.keys.store("127.0.0.1", server.port(), server.fingerprint().c_str());
  }
  // Connected, and the login line is written.
  bool logged_in() { return connection.is_connected() && connection.get_outgoing().size() == 0; }
  // Runs ticks 20 ms apart until the predicate holds, at most `ticks` of them.
  template <class predicate>
  bool tick_until(predicate done, int ticks = 500) {
    for (int i = 0; i < ticks; i++) {
      connection.socket_handler(uuid);
      if (done()) return true;
      usleep(20000);
    }
    return false;
  }
  recording_output text;
  recording_host host;
  recording_inbound inbound{text};
  quor_game_connection connection{text, host, inbound};
};
