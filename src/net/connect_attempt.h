// One connect to the game server that never makes the window wait: the name lookup runs on a
// worker thread, the TCP connect and the TLS handshake are non-blocking, and each tick advances
// whichever step is under way. The lookup and the connect with its handshake each have a deadline.
#pragma once

#include <chrono>

#include "net/address_lookup.h"
#include "net/quor_tcp_socket.h"

class connect_attempt {
 public:
  enum outcome { idle, pending, connected, lookup_failed, connect_failed };
  // Long enough for the system resolver's own retry (5 s per try) to be answered.
  static const int default_lookup_timeout_ms = 10000;
  // The connect and the handshake together.
  static const int default_connect_timeout_ms = 5000;

  explicit connect_attempt(quor_tcp_socket& socket) : socket(socket) {}

  void set_resolver(ipv4_resolver resolver) { lookup.set_resolver(resolver); }
  void set_lookup_timeout_ms(int milliseconds) { lookup_timeout_ms = milliseconds; }
  void set_connect_timeout_ms(int milliseconds) { connect_timeout_ms = milliseconds; }

  // Starts the lookup (a dotted quad goes straight on to the connect) and takes the first steps.
  // The socket must be unconnected, with TLS and the server identity already chosen.
  outcome start(const char* host, int port);
  // One step without waiting. Every outcome other than pending ends the attempt.
  outcome advance();
  // Gives up: an unanswered lookup is abandoned and a connect in progress closed.
  void cancel();
  bool in_progress() const { return step != step_idle; }

 private:
  typedef std::chrono::steady_clock clock;
  enum step_kind { step_idle, step_looking_up, step_connecting };

  outcome begin_connect(in_addr address);
  outcome finish(outcome result);

  quor_tcp_socket& socket;
  address_lookup lookup;
  step_kind step = step_idle;
  int port = 0;
  int lookup_timeout_ms = default_lookup_timeout_ms;
  int connect_timeout_ms = default_connect_timeout_ms;
  clock::time_point deadline;
};
