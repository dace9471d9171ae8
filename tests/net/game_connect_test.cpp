// The connect seen from the window: it never waits inside a tick, it keeps to its deadlines,
// and the server's key is trusted on first use, recognised later and refused once it changes.
#include <arpa/inet.h>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "connection_test_support.h"
#include "net/address_lookup.h"
#include "support/log_capture.h"

namespace {

typedef std::chrono::steady_clock test_clock;

long long ms_since(test_clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(test_clock::now() - start).count();
}

// A resolver that answers only when the test opens its gate (or after 60 s, so no thread is
// left behind for ever): a name server that does not answer, made deterministic.
std::mutex gate_lock;
std::condition_variable gate_changed;
bool gate_open = false;

bool gated_resolver(const char* host, in_addr* address) {
  std::unique_lock<std::mutex> hold(gate_lock);
  gate_changed.wait_for(hold, std::chrono::seconds(60), [] { return gate_open; });
  if (strcmp(host, "game.test") != 0) return false;
  address->s_addr = htonl(INADDR_LOOPBACK);
  return true;
}

bool failing_resolver(const char*, in_addr*) { return false; }

void set_gate(bool open) {
  std::lock_guard<std::mutex> hold(gate_lock);
  gate_open = open;
  gate_changed.notify_all();
}

// Opens the gate and waits (bounded) until every worker has returned from the resolver.
bool release_workers() {
  set_gate(true);
  for (int i = 0; i < 500 && address_lookup::unanswered() > 0; i++) usleep(10000);
  return address_lookup::unanswered() == 0;
}

class connect_test : public connection_test {
 protected:
  void SetUp() override {
    connection_test::SetUp();
    set_gate(false);
  }
  void TearDown() override {
    EXPECT_TRUE(release_workers());
    if (connection.is_connected() || connection.is_connecting()) connection.drop_connection("Disconnecting.");
  }
  // Ticks like tick_until, and records the longest single tick.
  template <class predicate>
  bool timed_ticks_until(predicate done, int ticks, long long* longest_ms, int* ticks_run) {
    *longest_ms = 0;
    for (*ticks_run = 0; *ticks_run < ticks;) {
      auto start = test_clock::now();
      connection.socket_handler(uuid);
      long long took = ms_since(start);
      if (took > *longest_ms) *longest_ms = took;
      ++*ticks_run;
      if (done()) return true;
      usleep(20000);
    }
    return false;
  }
};

TEST(address_lookup, dotted_quad_at_once_names_on_a_worker_and_a_bound_on_unanswered_ones) {
  set_gate(false);
  address_lookup quad;
  in_addr address = {};
  EXPECT_EQ(quad.start("10.1.2.3"), address_lookup::found);
  EXPECT_EQ(quad.poll(&address), address_lookup::found);
  EXPECT_EQ(ntohl(address.s_addr), 0x0a010203u);
  EXPECT_EQ(quad.start(""), address_lookup::failed);

  // Lookups whose resolver never answers: the caller is never held, and their number is capped.
  address_lookup waiting[address_lookup::max_unanswered];
  for (address_lookup& lookup : waiting) {
    lookup.set_resolver(gated_resolver);
    EXPECT_EQ(lookup.start("game.test"), address_lookup::pending);
  }
  EXPECT_EQ(waiting[0].poll(&address), address_lookup::pending);
  address_lookup one_more;
  one_more.set_resolver(gated_resolver);
  log_capture log;
  EXPECT_EQ(one_more.start("game.test"), address_lookup::failed);
  EXPECT_TRUE(log.contains("Error in address_lookup::start(), 4 earlier lookups still unanswered"));

  // Abandoned ones free their place once their resolver returns; answered ones are read.
  waiting[1].abandon();
  ASSERT_TRUE(release_workers());
  address = {};
  EXPECT_EQ(waiting[0].poll(&address), address_lookup::found);
  EXPECT_EQ(ntohl(address.s_addr), 0x7f000001u);
  EXPECT_EQ(waiting[1].poll(&address), address_lookup::idle);
  EXPECT_EQ(one_more.start("unknown.test"), address_lookup::pending);
  for (int i = 0; i < 500 && one_more.poll(nullptr) == address_lookup::pending; i++) usleep(10000);
  EXPECT_EQ(one_more.poll(nullptr), address_lookup::failed);
}

TEST_F(connect_test, a_resolver_that_never_answers_holds_no_tick) {
  connection.get_connect_attempt().set_resolver(gated_resolver);
  point_at(3102, "game.test");
  long long longest = 0;
  int ticks = 0;
  // The first tick starts the connect; the lookup then waits on its worker.
  EXPECT_FALSE(timed_ticks_until([] { return false; }, 10, &longest, &ticks));
  EXPECT_LT(longest, 1000);
  EXPECT_TRUE(connection.is_connecting());
  EXPECT_TRUE(text.contains("Connecting to server...\n"));
  EXPECT_FALSE(text.contains("Unable to"));

  // The player gives up at once; the abandoned lookup's answer is never used.
  connection.drop_connection("Disconnecting.");
  EXPECT_FALSE(connection.is_connecting());
  EXPECT_TRUE(text.contains("\n\nDisconnecting.\n\n"));

  // Past its deadline the lookup is given up with the lookup message.
  connection.get_connect_attempt().set_lookup_timeout_ms(300);
  log_capture log;
  connection.socket_connect(0, uuid);
  ASSERT_TRUE(timed_ticks_until([&] { return text.contains("Unable to look up address for game server."); }, 500,
                                &longest, &ticks));
  EXPECT_LT(longest, 1000);
  EXPECT_TRUE(log.contains("no answer from the name lookup within 300 ms"));
  EXPECT_FALSE(connection.is_connecting());
}

TEST_F(connect_test, a_failed_lookup_tells_the_player) {
  connection.get_connect_attempt().set_resolver(failing_resolver);
  point_at(3102, "nowhere.test");
  ASSERT_TRUE(tick_until([&] { return text.contains("\n\nUnable to look up address for game server.\n\n"); }));
  EXPECT_EQ(host.calls, "starting drop-reset drop-done ");
}

TEST_F(connect_test, a_name_answered_later_connects_and_its_key_is_kept_under_that_name) {
  tls_test_server server;
  std::string login;
  server.serve([&](SSL* tls, int) { login = tls_test_server::read_line(tls); });
  connection.get_connect_attempt().set_resolver(gated_resolver);
  point_at(server.port(), "game.test");
  tick_until([] { return false; }, 5);
  EXPECT_TRUE(connection.is_connecting());
  set_gate(true);
  ASSERT_TRUE(tick_until([&] { return logged_in(); }));
  server.join();
  EXPECT_EQ(login.substr(0, 9), "_vClient ");
  ASSERT_NE(host.keys.find("game.test", server.port()), nullptr);
  EXPECT_EQ(host.keys.find("game.test", server.port()), server.fingerprint());
  EXPECT_EQ(host.keys.find("127.0.0.1", server.port()), nullptr);
}

TEST_F(connect_test, a_silent_server_times_out_while_the_ticks_go_on) {
  // The connection is accepted by the kernel; nobody ever answers the TLS hello.
  loopback_listener silent;
  point_at(silent.port());
  // The player's connection waits 5 s; a shorter deadline shows the same in a test's time.
  const int default_ms = connect_attempt::default_connect_timeout_ms;
  const int connection_ms = quor_game_connection::connect_timeout_ms;
  EXPECT_EQ(default_ms, 5000);
  EXPECT_EQ(connection_ms, 5000);
  const int timeout_ms = 1500;
  connection.get_connect_attempt().set_connect_timeout_ms(timeout_ms);
  auto start = test_clock::now();
  long long longest = 0;
  int ticks = 0;
  ASSERT_TRUE(timed_ticks_until([&] { return text.contains("\n\nUnable to connect to server.\n\n"); }, 1000,
                                &longest, &ticks));
  long long waited = ms_since(start);
  // Generous failure bounds, not measurements: the old connect held one tick for the whole wait.
  EXPECT_LT(longest, 1000);
  EXPECT_GT(ticks, 20);
  EXPECT_GE(waited, timeout_ms - 100);
  EXPECT_LT(waited, timeout_ms + 10000);
  EXPECT_EQ(connection.get_socket().get_state(), quor_tcp_socket::unconnected);
}

TEST_F(connect_test, a_pending_connect_is_not_started_twice_and_a_drop_ends_it) {
  loopback_listener silent;
  point_at(silent.port());
  connection.socket_handler(uuid);
  connection.socket_connect(0, uuid);
  EXPECT_EQ(host.calls, "starting ");
  connection.drop_connection("Disconnecting.");
  EXPECT_FALSE(connection.is_connecting());
  EXPECT_EQ(connection.get_socket().get_state(), quor_tcp_socket::unconnected);
  tick_until([] { return false; }, 3);
  EXPECT_FALSE(text.contains("Unable to connect"));
}

// One server on one port through the life of its key: first use, the same key again, a new key
// refused with nothing sent, the player's acceptance, the new key in use.
TEST_F(connect_test, trust_on_first_use_then_a_changed_key_is_refused_until_accepted) {
  tls_test_server server;
  point_at(server.port());
  std::string login;
  auto serve_login = [&] {
    login.clear();
    server.serve([&](SSL* tls, int) { login = tls_test_server::read_line(tls); });
  };
  const std::string first_key = server.fingerprint();

  serve_login();
  ASSERT_TRUE(tick_until([&] { return logged_in(); }));
  server.join();
  EXPECT_EQ(login.substr(0, 9), "_vClient ");
  EXPECT_EQ(host.calls, "starting keys-saved connected ");
  ASSERT_NE(host.keys.find("127.0.0.1", server.port()), nullptr);
  EXPECT_EQ(host.keys.find("127.0.0.1", server.port()), first_key);
  char first_use[200];
  snprintf(first_use, sizeof first_use, "First connection to 127.0.0.1 port %d: its key %s is now trusted.\n",
           server.port(), first_key.c_str());
  EXPECT_TRUE(text.contains(first_use));
  connection.drop_connection("Disconnecting.");

  // The same key again: accepted without a word.
  host.calls.clear();
  text.text.clear();
  serve_login();
  connection.socket_connect(0, uuid);
  ASSERT_TRUE(tick_until([&] { return logged_in(); }));
  server.join();
  EXPECT_EQ(login.substr(0, 9), "_vClient ");
  EXPECT_EQ(host.calls, "starting connected ");
  EXPECT_FALSE(text.contains("First connection"));
  connection.drop_connection("Disconnecting.");

  // Another key on the same host and port.
  test_certificate replacement;
  server.use_certificate(replacement);
  host.calls.clear();
  text.text.clear();
  serve_login();
  connection.socket_connect(0, uuid);
  ASSERT_TRUE(tick_until([&] { return text.contains("Connection refused: the game server's key has changed."); }));
  server.join();
  EXPECT_EQ(login, "") << "the client sent something to a server it refused";
  EXPECT_EQ(host.keys.find("127.0.0.1", server.port()), first_key);
  EXPECT_EQ(host.calls, "starting drop-reset drop-done ");
  char warning[600];
  snprintf(warning, sizeof warning,
           "WARNING: the server at 127.0.0.1 port %d showed a different key from the one trusted before. Someone "
           "may be posing as the game server to read your password, or the game's operators may have replaced the "
           "server's key. Nothing was sent to it.\n  Key trusted before: %s\n  Key shown now:      %s\n",
           server.port(), first_key.c_str(), replacement.fingerprint().c_str());
  EXPECT_TRUE(text.contains(warning)) << text.text;
  EXPECT_TRUE(text.contains("Only if you are sure the new key is genuine, type '[1,33]//acceptkey[0,37]' to trust it "
                            "and connect again.\n"));
  EXPECT_FALSE(connection.is_connected());

  // The player accepts it: saved, and the client connects again by itself.
  host.calls.clear();
  serve_login();
  connection.accept_server_key(uuid);
  char accepted[200];
  snprintf(accepted, sizeof accepted, "The key %s is now trusted for 127.0.0.1 port %d.\n",
           replacement.fingerprint().c_str(), server.port());
  EXPECT_TRUE(text.contains(accepted));
  ASSERT_TRUE(tick_until([&] { return logged_in(); }));
  server.join();
  EXPECT_EQ(login.substr(0, 9), "_vClient ");
  EXPECT_EQ(host.keys.find("127.0.0.1", server.port()), replacement.fingerprint());
  EXPECT_EQ(host.calls, "keys-saved starting connected ");

  // Nothing is left to accept.
  text.text.clear();
  connection.accept_server_key(uuid);
  EXPECT_TRUE(text.contains("There is no refused server key to accept.\n"));
  EXPECT_EQ(host.calls, "keys-saved starting connected ");
}

// A server the system's authorities vouched for is remembered, so that a self-signed
// certificate on the same host and port later is refused as a changed key, not trusted as new.
TEST_F(connect_test, a_server_once_vouched_for_cannot_fall_back_to_first_use) {
  tls_test_server server;
  test_certificate vouched;
  server.use_certificate(vouched);
  ASSERT_EQ(X509_STORE_add_cert(SSL_CTX_get_cert_store(quor_ssl_context()), vouched.certificate()), 1);
  point_at(server.port());
  std::string login;
  auto serve_login = [&] {
    login.clear();
    server.serve([&](SSL* tls, int) { login = tls_test_server::read_line(tls); });
  };

  serve_login();
  ASSERT_TRUE(tick_until([&] { return logged_in(); }));
  server.join();
  EXPECT_EQ(login.substr(0, 9), "_vClient ");
  EXPECT_EQ(host.calls, "starting keys-saved connected ");
  EXPECT_FALSE(text.contains("First connection"));
  const known_server_key* known = host.keys.entry("127.0.0.1", server.port());
  ASSERT_NE(known, nullptr);
  EXPECT_EQ(known->fingerprint, server.fingerprint());
  EXPECT_TRUE(known->vouched_by_authority);
  connection.drop_connection("Disconnecting.");

  // Vouched for again: nothing new to save.
  host.calls.clear();
  serve_login();
  connection.socket_connect(0, uuid);
  ASSERT_TRUE(tick_until([&] { return logged_in(); }));
  server.join();
  EXPECT_EQ(host.calls, "starting connected ");
  connection.drop_connection("Disconnecting.");

  // A self-signed certificate on the same host and port.
  const std::string vouched_key = server.fingerprint();
  test_certificate self_signed;
  server.use_certificate(self_signed);
  host.calls.clear();
  text.text.clear();
  serve_login();
  connection.socket_connect(0, uuid);
  ASSERT_TRUE(tick_until([&] { return text.contains("Connection refused: the game server's key has changed."); }));
  server.join();
  EXPECT_EQ(login, "") << "the client sent something to a server it refused";
  EXPECT_FALSE(text.contains("First connection"));
  char warning[700];
  snprintf(warning, sizeof warning,
           "WARNING: the server at 127.0.0.1 port %d showed a different key from the one trusted before. Someone "
           "may be posing as the game server to read your password, or the game's operators may have replaced the "
           "server's key. Nothing was sent to it.\n  Key trusted before: %s\n  Key shown now:      %s\n"
           "  The system's certificate authorities vouched for this server before and do not now.\n",
           server.port(), vouched_key.c_str(), self_signed.fingerprint().c_str());
  EXPECT_TRUE(text.contains(warning)) << text.text;
  EXPECT_TRUE(text.contains("type '[1,33]//acceptkey[0,37]' to trust it"));
  EXPECT_TRUE(host.keys.entry("127.0.0.1", server.port())->vouched_by_authority);

  // The player accepts the self-signed key: from now on it is a key like any other.
  host.calls.clear();
  serve_login();
  connection.accept_server_key(uuid);
  ASSERT_TRUE(tick_until([&] { return logged_in(); }));
  server.join();
  EXPECT_EQ(login.substr(0, 9), "_vClient ");
  EXPECT_EQ(host.calls, "keys-saved starting connected ");
  known = host.keys.entry("127.0.0.1", server.port());
  EXPECT_EQ(known->fingerprint, self_signed.fingerprint());
  EXPECT_FALSE(known->vouched_by_authority);
}

}  // namespace
