/*
 * Drives one connect through two steps, the name lookup and then the non-blocking socket connect
 * with its handshake. Each step has its own deadline, set when the step begins. start and every
 * advance call check the current step once and return either pending or a final outcome. finish
 * puts the step back to idle, which is what in_progress reports.
 */
#include "net/connect_attempt.h"

#include <arpa/inet.h>

#include "util/debug_log.h"

connect_attempt::outcome connect_attempt::start(const char* host, int chosen_port) {
  // Clears any earlier lookup or connect so its answer cannot reach this attempt.
  cancel();
  port = chosen_port;
  step = step_looking_up;
  deadline = clock::now() + std::chrono::milliseconds(lookup_timeout_ms);
  // The status is not read here: advance polls at once, so a dotted quad goes on to begin_connect
  // within this same call.
  lookup.start(host);
  return advance();
}

void connect_attempt::cancel() {
  lookup.abandon();
  if (step == step_connecting) socket.close();
  step = step_idle;
}

connect_attempt::outcome connect_attempt::finish(outcome result) {
  step = step_idle;
  return result;
}

connect_attempt::outcome connect_attempt::advance() {
  if (step == step_looking_up) {
    in_addr address;
    address_lookup::status status = lookup.poll(&address);
    if (status == address_lookup::pending) {
      // Past the deadline the worker is left running, but its answer is dropped by abandon.
      if (clock::now() < deadline) return pending;
      lookup.abandon();
      if (debug_level > 0)
        debug_log("Warning in quor_mw::socket_connect() - no answer from the name lookup within %d ms.\n",
                  lookup_timeout_ms);
      return finish(lookup_failed);
    }
    if (status != address_lookup::found) return finish(lookup_failed);
    if (debug_level > 1) {
      char text[INET_ADDRSTRLEN];
      inet_ntop(AF_INET, &address, text, sizeof text);
      debug_log("quor_mw::socket_connect() - dns lookup ok, address '%s', port %d.\n", text, port);
    }
    return begin_connect(address);
  }
  if (step == step_connecting) {
    // get_state() advances the TCP connect or the handshake by one non-blocking step.
    int state = socket.get_state();
    if (state == quor_tcp_socket::connected) return finish(connected);
    if (state == quor_tcp_socket::unconnected) return finish(connect_failed);
    // This deadline was set once in begin_connect, so it covers the connect and the handshake
    // together, 5000 ms by default.
    if (clock::now() < deadline) return pending;
    if (debug_level > 0)
      debug_log("Warning in quor_mw::socket_connect() - no %s within %d ms, giving up.\n",
                state == quor_tcp_socket::handshaking ? "handshake answer" : "connect answer", connect_timeout_ms);
    socket.close();
    return finish(connect_failed);
  }
  // No step is under way, for example after a finished attempt or a cancel.
  return idle;
}

connect_attempt::outcome connect_attempt::begin_connect(in_addr address) {
  step = step_connecting;
  deadline = clock::now() + std::chrono::milliseconds(connect_timeout_ms);
  int started = socket.start_nonblocking_connect(address, port);
  // 1 means connected at once, a negative value a failure, and any other value a connect still
  // under way.
  if (started == 1) return finish(connected);
  if (started < 0) {
    // A failed start is closed only if it left the socket in some state other than unconnected.
    if (socket.get_state() != quor_tcp_socket::unconnected) socket.close();
    return finish(connect_failed);
  }
  return pending;
}
