/*
 * Drives one IPv4 TCP client connection, optionally with a TLS client handshake, through the
 * states unconnected, connecting, handshaking and connected. A connect starts non-blocking;
 * poll_connect or get_state advance it step by step, while connect_with_timeout waits for TCP and
 * TLS under one deadline. Reads and writes return a byte count, 0 when the call would block, or -1
 * after closing the socket, with an errno value in read_error or write_error. ssl_try_connect sets
 * up TLS once TCP is up, and ssl_retry_connect repeats SSL_connect until it finishes or fails.
 */
#include "net/quor_tcp_socket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <netdb.h>
#include <openssl/err.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "net/tls_context.h"
#include "util/debug_log.h"

namespace {

// Given to SSL_set_cipher_list for each new SSL object; a refusal aborts the connect.
const char* cipher_list = "HIGH:@STRENGTH:!aNULL";

long long now_ms() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  // The monotonic clock keeps deadlines steady when the wall clock is changed.
  return (long long)ts.tv_sec * 1000 + ts.tv_nsec / 1000000;
}

// Milliseconds left until the deadline; -1 (no limit) for a negative deadline.
int remaining_ms(long long deadline) {
  if (deadline < 0) return -1;
  long long left = deadline - now_ms();
  if (left < 0) return 0;
  // Example: a deadline 2500 ms ahead gives 2500. One already past gives 0, so poll returns at
  // once and the caller sees a timeout.
  return left > INT_MAX ? INT_MAX : (int)left;
}

enum wait_result { wait_failed = -1, wait_timeout = 0, wait_ready = 1, wait_exception = 2 };

// poll() rather than select(): descriptors above FD_SETSIZE stay safe. Urgent data is the
// exception condition; errors and hang-ups count as ready, the next call reports them.
int wait_fd(int fd, bool for_write, int timeout_ms) {
  // POLLPRI is requested in both directions, so urgent data ends a wait as an exception.
  pollfd p = {fd, (short)((for_write ? POLLOUT : POLLIN) | POLLPRI), 0};
  int r = poll(&p, 1, timeout_ms);
  if (r < 0) return wait_failed;
  if (r == 0) return wait_timeout;
  if (p.revents & POLLPRI) return wait_exception;
  return wait_ready;
}

void set_blocking(int fd, bool blocking) {
  int flags = fcntl(fd, F_GETFL, 0);
  // If F_GETFL fails, the mode is left as it is.
  if (flags < 0) return;
  fcntl(fd, F_SETFL, blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK));
}

}  // namespace

bool parse_dotted_quad(const char* host, in_addr* address) {
  unsigned value[4] = {0, 0, 0, 0};
  int part = 0, digits = 0, part_digits = 0;
  for (const char* c = host; *c; c++) {
    if (*c >= '0' && *c <= '9') {
      digits++;
      part_digits++;
      value[part] = value[part] * 10 + (unsigned)(*c - '0');
      // Each part is checked as it grows, so 256 fails at its last digit. More than 12 digits in
      // all also fail, and leading zeros read as decimal: 010 is 10.
      if (value[part] > 255 || digits > 12) return false;
    } else if (*c == '.' && part_digits > 0 && part < 3) {
      part++;
      part_digits = 0;
    } else {
      return false;
    }
  }
  if (part != 3 || part_digits == 0 || digits < 4) return false;
  address->s_addr = htonl((value[0] << 24) | (value[1] << 16) | (value[2] << 8) | value[3]);
  return true;
}

bool lookup_ipv4_address(const char* host, in_addr* address) {
  if (!host || !address) return false;
  if (parse_dotted_quad(host, address)) return true;
  addrinfo hints = {};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host, nullptr, &hints, &found) != 0 || !found) return false;
  *address = ((const sockaddr_in*)found->ai_addr)->sin_addr;
  freeaddrinfo(found);
  return true;
}

quor_tcp_socket::~quor_tcp_socket() {
  // A socket still open here is closed with a warning. The TLS object is freed only below, because
  // close() keeps it.
  if (fd >= 0) {
    debug_log_message("Error in ~quor_tcp_socket(), socket not closed.", LOG_WARNING);
    close();
  }
  if (tls) SSL_free(tls);
}

int quor_tcp_socket::enable_ssl() {
  if (state != unconnected) {
    debug_log_message("Error in quor_tcp_socket::enable_ssl(), socket not in unconnected state.", LOG_WARNING);
    return 0;
  }
  if (tls_enabled) debug_log_message("Error in quor_tcp_socket::enable_ssl(), ssl already enabled.", LOG_WARNING);
  // A second enable only logs; the flag is set either way.
  tls_enabled = true;
  return 1;
}

int quor_tcp_socket::disable_ssl() {
  if (state != unconnected) {
    debug_log_message("Error in quor_tcp_socket::disable_ssl(), socket not in unconnected state.", LOG_WARNING);
    return 0;
  }
  tls_enabled = false;
  // The old TLS object is freed now, so a plain reconnect carries none.
  if (tls) SSL_free(tls);
  tls = nullptr;
  return 1;
}

void quor_tcp_socket::set_server_identity(const char* host, int port, const known_server_keys* keys) {
  // Resetting first leaves no field of an earlier identity behind; for keys, only the pointer is
  // stored.
  identity = server_identity();
  identity.host = host ? host : "";
  identity.port = port;
  identity.keys = keys;
}

int quor_tcp_socket::start_nonblocking_connect(in_addr address, int port) {
  // A connect already under way or finished is left alone; only write_error reports why.
  if (state == connecting || state == handshaking) {
    write_error = EINPROGRESS;
    return -1;
  }
  if (state == connected) {
    write_error = EISCONN;
    return -1;
  }
  // A stray descriptor on an unconnected socket is closed before a new one is made.
  if (fd >= 0) {
    debug_log_message("Error in quor_tcp_socket::start_nonblocking_connect(), socket not closed.", LOG_WARNING);
    ::close(fd);
    fd = -1;
  }
  fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    debug_log_message("Error in quor_tcp_socket::start_nonblocking_connect(), unable to create new socket?",
                      LOG_RESOURCE);
    write_error = EBADF;
    return -1;
  }
  state = connecting;
  peer = {};
  peer.sin_family = AF_INET;
  peer.sin_port = htons((uint16_t)port);
  peer.sin_addr = address;
  set_blocking(fd, false);
  // An immediate success goes straight to TLS setup. Otherwise the in-progress errors below return
  // 0 and the caller polls.
  if (connect(fd, (const sockaddr*)&peer, sizeof peer) == 0) {
    write_error = 0;
    return ssl_try_connect(false);
  }
  write_error = errno;
  // EINTR counts as in progress: on a non-blocking socket, the kernel goes on connecting after an
  // interrupted connect.
  if (errno == EINTR || errno == EAGAIN || errno == EALREADY || errno == EINPROGRESS) return 0;
  if (errno == EISCONN)
    debug_log_message("Error in quor_tcp_socket::start_nonblocking_connect(), socket already connected?", LOG_WARNING);
  close();
  return -1;
}

int quor_tcp_socket::connect_error_of_socket() {
  int error = 0;
  socklen_t size = sizeof error;
  // SO_ERROR yields and clears the pending connect error. If getsockopt itself fails, its errno is
  // returned instead.
  if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) < 0) return errno;
  return error;
}

int quor_tcp_socket::poll_connect() {
  if (state == connected) {
    write_error = EISCONN;
    return -1;
  }
  if (state == handshaking) return ssl_retry_connect();
  if (state == unconnected) {
    write_error = ENOTCONN;
    return -1;
  }
  // A zero timeout makes this a check, never a wait.
  int ready = wait_fd(fd, true, 0);
  if (ready == wait_failed) {
    write_error = errno;
    if (errno == EINTR) return 0;
    close();
    return -1;
  }
  if (ready == wait_timeout) return 0;
  if (ready == wait_exception) {
    write_error = ECONNRESET;
    close();
    return -1;
  }
  // Writable also means "the connect failed": the socket's pending error tells which.
  int error = connect_error_of_socket();
  if (error) {
    write_error = error;
    close();
    return -1;
  }
  return ssl_try_connect(false);
}

int quor_tcp_socket::get_state() {
  // A handshake in progress advances here too; a failed one leaves nothing half open.
  if (state == connecting || state == handshaking) {
    // A TLS handshake failure in ssl_retry_connect leaves the socket open in handshaking. This
    // close puts it back to unconnected.
    if (poll_connect() < 0 && state != unconnected) close();
  }
  return state;
}

int quor_tcp_socket::connect_with_timeout(in_addr address, int port, int milliseconds) {
  // Example: 3000 ms with TCP up after 1200 leaves the handshake about 1800. A negative value
  // waits without limit.
  long long deadline = milliseconds < 0 ? -1 : now_ms() + milliseconds;
  // Taken before the call, because a refused start on a busy socket must not close that socket.
  bool was_unconnected = state == unconnected;
  int result = start_nonblocking_connect(address, port);
  if (result == 1) return 1;
  if (result < 0) {
    // A refused start on a busy socket leaves that connection alone.
    if (was_unconnected && state != unconnected) close();
    return -1;
  }
  // start can return 0 already in handshaking, when connect succeeded at once and TLS wants more;
  // then the TCP wait is skipped.
  if (state == connecting) {
    for (;;) {
      int ready = wait_fd(fd, true, remaining_ms(deadline));
      if (ready == wait_ready) break;
      // An interrupted poll waits again with the time left, not the full timeout.
      if (ready == wait_failed && errno == EINTR) continue;
      // A timeout and urgent data get their own causes; a failed poll keeps its errno.
      write_error = ready == wait_timeout ? ETIMEDOUT : ready == wait_exception ? ECONNRESET : errno;
      close();
      return -1;
    }
    int error = connect_error_of_socket();
    if (error) {
      write_error = error;
      close();
      return -1;
    }
    result = ssl_try_connect(false);
    if (result == 1) return 1;
    if (result < 0) {
      if (state != unconnected) close();
      return -1;
    }
  }
  // The handshake shares the deadline, so a peer that accepts and then stays silent
  // holds the caller no longer than the connect itself could.
  if (finish_handshake(deadline) == 1) return 1;
  if (write_error == ETIMEDOUT && debug_level > 1)
    debug_log("Warning in quor_tcp_socket::connect_with_timeout(), no handshake answer within %d ms.\n",
              milliseconds);
  close();
  return -1;
}

int quor_tcp_socket::finish_handshake(long long deadline) {
  for (;;) {
    // Waits in the direction the last SSL_connect asked for. On failure the socket stays open, so
    // the caller closes it.
    int ready = wait_fd(fd, handshake_wants_write, remaining_ms(deadline));
    if (ready == wait_failed && errno == EINTR) continue;
    if (ready != wait_ready) {
      write_error = ready == wait_timeout ? ETIMEDOUT : ready == wait_exception ? ECONNRESET : errno;
      return -1;
    }
    // Each readiness gets one SSL_connect; 0 means it wants more I/O, and the loop waits again.
    int result = ssl_retry_connect();
    if (result != 0) return result;
  }
}

int quor_tcp_socket::fail_tls_setup(const char* text) {
  debug_log_message(text, LOG_WARNING);
  close();
  write_error = ECONNABORTED;
  return -1;
}

int quor_tcp_socket::ssl_try_connect(bool blocking) {
  // Without TLS, TCP being up is the whole connection.
  if (!tls_enabled) {
    state = connected;
    return 1;
  }
  if (state != connecting)
    return fail_tls_setup("Error in quor_tcp_socket::ssl_try_connect(), socket not in connecting state.");
  // An SSL object from an earlier connection is replaced by a fresh one for this descriptor.
  if (tls) SSL_free(tls);
  SSL_CTX* context = quor_ssl_context();
  tls = context ? SSL_new(context) : nullptr;
  if (!tls) {
    debug_log_message(
        "Unable to allocate SSL struct in quor_tcp_socket::ssl_try_connect(), did you run quor_ssl_startup()?",
        LOG_WARNING);
    quor_ssl_log_error(0, LOG_TRACE);
    // Reported as a failure, not as "in progress": no later poll could ever finish this connect.
    close();
    write_error = ECONNABORTED;
    return -1;
  }
  if (!SSL_set_cipher_list(tls, cipher_list))
    return fail_tls_setup("Error in quor_tcp_socket::ssl_try_connect(), unable to set cipher list?");
  if (!SSL_set_fd(tls, fd)) return fail_tls_setup("Error in quor_tcp_socket::ssl_try_connect(), set_fd failed?");
  // attach_server_identity gets the stored host, port and keys with this SSL object; if it fails,
  // the connect is abandoned.
  if (!attach_server_identity(tls, &identity))
    return fail_tls_setup(
        "Error in quor_tcp_socket::ssl_try_connect(), no server name to check the certificate against.");
  // state becomes handshaking before the first SSL_connect, so a 0 result is continued later by
  // poll_connect or finish_handshake.
  state = handshaking;
  if (!blocking) return ssl_retry_connect();
  // In the blocking case, the descriptor is blocking only for the first SSL_connect and returns to
  // non-blocking after it.
  set_blocking(fd, true);
  int result = ssl_retry_connect();
  set_blocking(fd, false);
  return result;
}

int quor_tcp_socket::ssl_retry_connect() {
  if (!tls) {
    debug_log_message("Error in quor_tcp_socket::ssl_retry_connect(), NULL ssl context?", LOG_WARNING);
    write_error = ECONNABORTED;
    return -1;
  }
  // Errors left in OpenSSL's queue would otherwise make SSL_get_error report a stale cause.
  ERR_clear_error();
  int result = SSL_connect(tls);
  if (result == 1) {
    state = connected;
    return 1;
  }
  int error = SSL_get_error(tls, result);
  if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE) {
    // Recorded so the next wait polls in the direction the handshake needs.
    handshake_wants_write = error == SSL_ERROR_WANT_WRITE;
    return 0;
  }
  if (error == SSL_ERROR_ZERO_RETURN) {
    debug_log_message("Controlled ssl close in quor_tcp_socket::ssl_retry_connect(), bailing.", LOG_CONNECTION);
  } else if (result == 0) {
    debug_log_message("Warning in quor_tcp_socket::ssl_retry_connect(), SSL connect failed due to protocol issue.",
                      LOG_CONNECTION);
  } else {
    debug_log_message("SSL connect failed in quor_tcp_socket::ssl_retry_connect().", LOG_CONNECTION);
    quor_ssl_log_error(error, LOG_TRACE);
  }
  ERR_clear_error();
  // Every handshake failure reports ECONNABORTED; the socket stays open for the caller to close.
  write_error = ECONNABORTED;
  return -1;
}

int quor_tcp_socket::nonblocking_read(char* buffer, int size) {
  if (state != connected) {
    read_error = ENOTCONN;
    return -1;
  }
  // A null or empty buffer returns 0 without touching the socket or read_error.
  if (!buffer || size <= 0) return 0;
  if (tls_enabled) {
    ERR_clear_error();
    int count = SSL_read(tls, buffer, size);
    if (count > 0) return count;
    int error = SSL_get_error(tls, count);
    // TLS may need to send while reading; both wants count as nothing to read yet.
    if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE) return 0;
    if (error == SSL_ERROR_ZERO_RETURN) {
      // A TLS close notify is an orderly end: -1 with read_error 0, just as a plain recv of 0
      // below.
      read_error = 0;
    } else {
      debug_log_message("Unexpected ssl close in quor_tcp_socket::nonblocking_read().", LOG_TRACE);
      read_error = ECONNABORTED;
    }
    ERR_clear_error();
    close();
    return -1;
  }
  ssize_t count = recv(fd, buffer, (size_t)size, 0);
  if (count > 0) return (int)count;
  if (count == 0) {
    read_error = 0;
    close();
    return -1;
  }
  read_error = errno;
  if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return 0;
  close();
  return -1;
}

int quor_tcp_socket::nonblocking_write(const char* data, int length) {
  if (state != connected) {
    write_error = ENOTCONN;
    return -1;
  }
  if (!data || length <= 0) return 0;
  if (tls_enabled) {
    ERR_clear_error();
    int count = SSL_write(tls, data, length);
    if (count > 0) return count;
    int error = SSL_get_error(tls, count);
    if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE) return 0;
    if (error == SSL_ERROR_ZERO_RETURN) {
      debug_log_message("Clean SSL shutdown in quor_tcp_socket::nonblocking_write().", LOG_TRACE);
      write_error = 0;
    } else {
      debug_log_message("Unexpected ssl close in quor_tcp_socket::nonblocking_write().", LOG_TRACE);
      write_error = ECONNABORTED;
    }
    ERR_clear_error();
    close();
    return -1;
  }
  // MSG_NOSIGNAL makes a write to a closed peer fail with EPIPE instead of raising SIGPIPE.
  ssize_t count = send(fd, data, (size_t)length, MSG_NOSIGNAL);
  // A count of 0 is returned as is, the same as would-block.
  if (count >= 0) return (int)count;
  write_error = errno;
  if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return 0;
  close();
  return -1;
}

// Reads and writes wait the same way; only the direction and the error slot differ.
template <typename step_fn>
int quor_tcp_socket::transfer_with_timeout(bool writing, bool nothing_to_do, int milliseconds, step_fn step) {
  int& error = writing ? write_error : read_error;
  if (state != connected) {
    error = ENOTCONN;
    return -1;
  }
  if (nothing_to_do) return 0;
  // The TLS layer may hold decrypted bytes (or take more) where the descriptor cannot show it.
  if (tls_enabled) {
    // Tried before waiting, because bytes the TLS layer already holds do not make the descriptor
    // readable. A 0 falls through to the wait.
    int count = step();
    if (count != 0) return count;
  }
  int ready = wait_fd(fd, writing, milliseconds);
  if (ready == wait_exception) {
    error = ECONNRESET;
    close();
    return -1;
  }
  // One step after readiness; with TLS it may still return 0 when a whole record has not arrived.
  if (ready == wait_ready) return step();
  // A timeout returns 0 without closing, so the caller can try again.
  if (ready == wait_timeout || errno == EAGAIN || errno == EINTR) return 0;
  error = errno;
  close();
  return -1;
}

int quor_tcp_socket::read_with_timeout(char* buffer, int size, int milliseconds) {
  // nothing_to_do comes from the arguments, so an empty request returns 0 once the connected check
  // passes.
  return transfer_with_timeout(false, !buffer || size <= 0, milliseconds,
                               [&] { return nonblocking_read(buffer, size); });
}

int quor_tcp_socket::write_with_timeout(const char* data, int length, int milliseconds) {
  return transfer_with_timeout(true, !data || length <= 0, milliseconds,
                               [&] { return nonblocking_write(data, length); });
}

void quor_tcp_socket::close() {
  // Only the descriptor goes. The TLS object stays until ssl_try_connect or disable_ssl replaces
  // it or the destructor frees it, and read_error and write_error keep their values.
  state = unconnected;
  if (fd >= 0) {
    ::close(fd);
    fd = -1;
  }
}
