/*
 * Runs one blocking HTTP GET at a time over a quor_tcp_socket, with the body going either to a
 * file or to a data callback. set_connection resolves the host once, and each download call then
 * goes through exchange. exchange resets the per-download fields, connects, and wires the static
 * callbacks into the processor with this object as user data. It then sends the request and reads
 * the response, with every socket wait sized by next_wait_ms against the stop check, idle,
 * total-time and average-rate limits. The callbacks judge the status and body limit, open the file
 * or pass bytes on, and mark when the response is whole. end_exchange closes everything and
 * removes a file that a failed download created.
 */
#include "update/quor_http_downloader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>

#include "net/address_lookup.h"
#include "util/debug_log.h"
#include "util/threads.h"

namespace {

// Monotonic milliseconds, so a change to the wall clock does not move any limit; tv_sec 2 with
// tv_nsec 500000000 gives 2500.
long long now_ms() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return (long long)ts.tv_sec * 1000 + ts.tv_nsec / 1000000;
}

// Turns the processor's user data back into the downloader that exchange registered.
quor_http_downloader* owner(void* self) { return static_cast<quor_http_downloader*>(self); }

// Never through a link planted under the destination's name, never waiting on a FIFO: only a
// regular file, new or emptied, is written.
FILE* open_destination(const char* path) {
  // O_NOFOLLOW refuses a symlink at the final name, O_NONBLOCK keeps a FIFO from blocking the
  // open, and 0600 applies only when the file is newly created.
  int fd = open(path, O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
  if (fd < 0) return nullptr;
  struct stat info;
  // Truncation comes only after the regular-file check, so nothing else that was opened is ever
  // emptied.
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || ftruncate(fd, 0) != 0) {
    close(fd);
    return nullptr;
  }
  // On success the FILE owns the descriptor; on failure the descriptor is still ours to close.
  FILE* file = fdopen(fd, "wb");
  if (!file) close(fd);
  return file;
}

void log_body_limit(long long limit) {
  if (debug_level > 0)
    debug_log("Error in quor_http_downloader::download(), the body is longer than the %lld bytes expected.\n", limit);
}

}  // namespace

quor_http_downloader::~quor_http_downloader() {
  if (file) fclose(file);
  socket.close();
}

// Mode and port are stored before the lookup, so they are set even when resolution fails.
int quor_http_downloader::set_connection(const char* host, int given_port, int tls) {
  if (!host) {
    if (debug_level > 0) debug_log("Error in quor_http_downloader::set_connection(), NULL host name.\n");
    return 0;
  }
  use_tls = tls;
  port = given_port;
  if (resolve(host)) return 1;
  // A stop during the lookup returns 0 without the resolve warning.
  if (stop_wanted()) return 0;
  if (debug_level > 0)
    debug_log("Warning in quor_http_downloader::set_connection(), unable to resolve host '%.255s'.\n", host);
  return 0;
}

// Without a stop check this is always false.
bool quor_http_downloader::stop_wanted() { return stop_check && stop_check(); }

// Without a stop check the lookup blocks the calling thread; with one it runs on a worker and
// is abandoned when a stop comes, since the system resolver cannot be interrupted.
bool quor_http_downloader::resolve(const char* host) {
  if (!stop_check) return lookup_ipv4_address(host, &address);
  address_lookup lookup;
  address_lookup::status status = lookup.start(host);
  while (status == address_lookup::pending) {
    if (stop_wanted()) {
      if (debug_level > 1) debug_log("quor_http_downloader::set_connection() - stopped while resolving.\n");
      return false;
    }
    // Each poll sleeps stop_poll_ms / 4, which is 25 ms, so a stop is seen well within
    // stop_poll_ms.
    sleep_ms(stop_poll_ms / 4);
    status = lookup.poll(&address);
  }
  if (status != address_lookup::found) return false;
  lookup.poll(&address);  // a dotted quad is answered by start() alone
  return true;
}

void quor_http_downloader::set_progress_callback(progress_callback callback, void* user) {
  progress_fn = callback;
  user_data = user;
}

void quor_http_downloader::set_data_callback(data_callback callback, void* user) {
  data_fn = callback;
  user_data = user;
}

int quor_http_downloader::download(const char* host, const char* path, const char* destination) {
  const char* refusal = nullptr;
  if (!host)
    refusal = "NULL host.";
  else if (!path)
    refusal = "NULL path.";
  else if (!destination)
    refusal = "NULL destination file name.";
  else if (data_fn)
    refusal = "attempt to do file based download after setting data callback.";
  else if (strlen(destination) >= (size_t)text_buffer::capacity)
    refusal = "destination file name too long.";  // a cut name would be another file
  if (refusal) {
    if (debug_level > 0) debug_log("Error in quor_http_downloader::download(), %s\n", refusal);
    return 0;
  }
  // A non-empty destination name is what callback_message_received later reads as file mode.
  destination_name.clear();
  destination_name.append(destination);
  return exchange(host, path);
}

int quor_http_downloader::download(const char* host, const char* path) {
  if (!host || !path) {
    if (debug_level > 0) debug_log("Error in quor_http_downloader::download(), NULL %s.\n", !host ? "host" : "path");
    return 0;
  }
  // An empty name selects callback mode; exchange refuses it unless a data callback is set.
  destination_name.clear();
  return exchange(host, path);
}

int quor_http_downloader::exchange(const char* host, const char* path) {
  if (destination_name.is_empty() && !data_fn) {
    if (debug_level > 0)
      debug_log(
          "Error in quor_http_downloader::download(), NULL destination file name and NULL download data "
          "callback.\n");
    return 0;
  }
  // Per-download fields start over here; response_done_ms of -1 means no complete response yet.
  file = nullptr;
  file_created = false;
  expected = -1;
  received = 0;
  body_limit_passed = false;
  response_done_ms = -1;
  // The total-time limit counts from before the connect, so connect time is charged to the
  // transfer.
  started_ms = now_ms();
  // Drops any socket left open by an earlier exchange before choosing plain or TLS mode.
  socket.close();
  if (use_tls)
    socket.enable_ssl();
  else
    socket.disable_ssl();
  if (socket.connect_with_timeout(address, port, limits.connect_ms) != 1) {
    if (debug_level > 0) debug_log("Error in quor_http_downloader::download(), connect failed.\n");
    end_exchange(false);
    return 0;
  }
  // The idle timer starts at the connect, so a server that never answers the request meets
  // idle_ms.
  last_bytes_ms = now_ms();

  // reset_processor clears the callbacks, so they must be set again for every exchange, after the
  // reset.
  processor.reset_processor();
  http_processor_callbacks callbacks;
  callbacks.connection_close = &on_connection_close;
  callbacks.callback_message_received = &callback_message_received;
  callbacks.message_complete = &on_message_complete;
  callbacks.callback_content_data_received = &callback_content_data_received;
  callbacks.callback_content_body_get_tx_data = &callback_content_body_get_tx_data;
  processor.set_callbacks(callbacks, this);
  // The request asks the server to close after the response, which lets the receive loop treat the
  // close as the end.
  processor.set_close_after_message(true);
  if (!processor.start_http_GET(host, path)) {
    if (debug_level > 0) debug_log("Error in quor_http_downloader::download(), unable to start HTTP GET?\n");
    end_exchange(false);
    return 0;
  }
  // The response is not read when sending fails.
  bool success = send_request() && receive_response();
  end_exchange(success);
  return success ? 1 : 0;
}

int quor_http_downloader::next_wait_ms() {
  if (stop_wanted()) {
    if (debug_level > 1) debug_log("quor_http_downloader::download() - stopped: the program is closing.\n");
    return -1;
  }
  long long now = now_ms();
  long long idle_left = last_bytes_ms + limits.idle_ms - now;
  if (idle_left <= 0) {
    if (debug_level > 0)
      debug_log("Error in quor_http_downloader::download(), no data from the server for %d ms, giving up.\n",
                limits.idle_ms);
    return -1;
  }
  // What a sane transfer of the announced size (or of what has come so far) could need, within
  // the absolute cap.
  long long elapsed = now - started_ms;
  // Example: with 10,000,000 bytes announced at 2048 B/s, 60000 + 4,882,812 ms is capped to
  // max_total_ms, 1,800,000.
  long long body = expected > received ? expected : received;
  // A zero or negative rate limit becomes 1, which avoids a division by zero.
  long long rate = limits.min_bytes_per_second > 0 ? limits.min_bytes_per_second : 1;
  // Above LLONG_MAX / 1000 bytes, multiplying by 1000 would overflow, so the quotient of LLONG_MAX
  // is used instead.
  long long allowed = limits.base_ms + (body > LLONG_MAX / 1000 ? LLONG_MAX / rate : body * 1000 / rate);
  if (allowed > limits.max_total_ms) allowed = limits.max_total_ms;
  long long total_left = started_ms + allowed - now;
  if (total_left <= 0) {
    if (debug_level > 0)
      debug_log(
          "Error in quor_http_downloader::download(), transfer took longer than %lld ms (%lld of %lld bytes), "
          "giving up.\n",
          allowed, received, expected);
    return -1;
  }
  long long average = limits.min_average_bytes_per_second > 0 ? limits.min_average_bytes_per_second : 1;
  // Example: 1,000,000 bytes received at 1024 B/s earn 60000 + 976,562 ms; once elapsed passes
  // that, the download fails.
  long long earned = limits.base_ms + (received > LLONG_MAX / 1000 ? LLONG_MAX / average : received * 1000 / average);
  if (elapsed > earned) {
    if (debug_level > 0)
      debug_log(
          "Error in quor_http_downloader::download(), transfer slower than %d bytes per second (%lld bytes in %lld "
          "ms), giving up.\n",
          limits.min_average_bytes_per_second, received, elapsed);
    return -1;
  }
  // The wait is the smallest of the step, the stop poll (only when there is a stop check), and the
  // idle and total time left.
  long long wait = limits.wait_step_ms;
  if (stop_check && wait > stop_poll_ms) wait = stop_poll_ms;
  if (idle_left < wait) wait = idle_left;
  if (total_left < wait) wait = total_left;
  // A wait ends just after the rate's time is up, so the next check sees it.
  if (earned - elapsed + 1 < wait) wait = earned - elapsed + 1;
  // Once the response is whole, the wait shrinks to what is left of linger_ms and reaches 0;
  // receive_response then ends with success.
  if (response_done_ms >= 0) {
    long long linger_left = response_done_ms + limits.linger_ms - now;
    if (linger_left < wait) wait = linger_left > 0 ? linger_left : 0;
  }
  return (int)wait;
}

int quor_http_downloader::send_request() {
  char block[send_block];
  while (socket.get_state() == quor_tcp_socket::connected) {
    int count = processor.get_outgoing(block, (int)sizeof block);
    if (count <= 0) break;
    // A block may go out in several partial writes, and each write is bounded by a fresh
    // next_wait_ms.
    for (int sent = 0; sent < count;) {
      int wait = next_wait_ms();
      if (wait < 0) return 0;
      int written = socket.write_with_timeout(block + sent, count - sent, wait);
      if (written < 0) {
        if (debug_level > 0) debug_log("Error in quor_http_downloader::download(), blocking write failed.\n");
        return 0;
      }
      // Only a write that moved bytes counts as activity; a write that sends nothing lets the idle
      // time run down.
      if (written > 0) last_bytes_ms = now_ms();
      sent += written;
    }
  }
  return 1;
}

int quor_http_downloader::receive_response() {
  char block[receive_block];
  for (;;) {
    // The limits are checked before every block: a server that never pauses meets them too.
    int wait = next_wait_ms();
    if (wait < 0) return 0;
    // Data already waiting is taken without a wait, so a fast transfer costs one call per block.
    int count = socket.nonblocking_read(block, (int)sizeof block);
    // Nothing is waiting, so a timed read of up to wait ms follows, unless the linger has just run
    // out.
    if (count == 0) {
      if (wait == 0 && response_done_ms >= 0) return 1;  // the server keeps the connection; we close it
      count = socket.read_with_timeout(block, (int)sizeof block, wait);
    }
    if (count > 0) {
      last_bytes_ms = now_ms();
      // The processor calls the callbacks below from inside this call, so a refusal there surfaces
      // here as -1.
      if (processor.process_incoming(block, count) < 0) {
        if (debug_level > 0) debug_log("Error in quor_http_downloader::download(), http data fetch failed.\n");
        return 0;
      }
      continue;
    }
    // A timed read that got nothing is a quiet step; the loop goes back to the limit checks.
    if (count == 0) continue;
    // The connection ended: cleanly, or by a reset that leaves any unfinished body in doubt.
    int error = socket.get_read_error();
    // A reset that comes after a complete response still counts as success.
    if (error != 0 && !processor.is_response_complete()) {
      if (debug_level > 0)
        debug_log("Error in quor_http_downloader::download(), connection lost: %s.\n", strerror(error));
      return 0;
    }
    // Here a body that runs until the close becomes complete, and a response cut short fails.
    if (processor.process_connection_closed() < 0) {
      if (debug_level > 0) debug_log("Error in quor_http_downloader::download(), http data fetch failed.\n");
      return 0;
    }
    return 1;
  }
}

void quor_http_downloader::end_exchange(bool success) {
  // The socket is closed before the file, and the file is closed whether or not the download
  // succeeded.
  socket.close();
  if (file) {
    fclose(file);
    file = nullptr;
  }
  // A failed download leaves no file behind: a shorter or refused body must not pass for the file.
  if (!success && file_created) {
    if (unlink(destination_name.contents()) == 0 && debug_level > 1)
      debug_log("Warning in quor_http_downloader::download(), removed the incomplete file '%s'.\n",
                destination_name.contents());
  }
  // Cleared so that a later failure in another exchange cannot remove this file.
  file_created = false;
}

void quor_http_downloader::on_connection_close(quor_http_data_processor_oline*, void* self) {
  // The response is whole; the receive loop waits briefly for the server's close.
  quor_http_downloader* d = owner(self);
  // Only the first notice counts, so the linger runs from the moment the response was first whole.
  if (d->response_done_ms < 0) d->response_done_ms = now_ms();
}

int quor_http_downloader::callback_message_received(quor_http_data_processor_oline* processor, void* self) {
  quor_http_downloader* d = owner(self);
  bool file_mode = !d->destination_name.is_empty();
  if (!file_mode && !d->data_fn) {
    if (debug_level > 0)
      debug_log(
          "Error in quor_http_downloader::callback_message_received(), NULL destination file name and NULL "
          "download data callback.\n");
    return 0;
  }
  // Counting restarts with each header block, and expected stays -1 when no Content-Length came.
  d->received = 0;
  d->expected = processor->get_content_length();
  int status = processor->get_status_code();
  // Example: with a limit of 1,000,000 and a Content-Length of 1,500,000, the body is refused
  // before any byte arrives; a missing length (-1) passes here and is checked per block.
  if (status == 200 && d->body_limit >= 0 && d->expected > d->body_limit) {
    d->body_limit_passed = true;
    log_body_limit(d->body_limit);
    return 0;
  }
  if (!file_mode) {
    // Callback mode accepts only status 200 and never opens a file.
    if (status == 200) return 1;
    if (debug_level > 0)
      debug_log("Warning in quor_http_downloader::callback_message_received(), download failed in callback mode.\n");
    return 0;
  }
  if (status != 200) {
    if (debug_level > 0)
      debug_log(
          "Warning in quor_http_downloader::callback_message_received(), download failed for file '%s'.  Aborting "
          "download.\n",
          d->destination_name.contents());
    return 0;
  }
  // The destination is opened only once a 200 is accepted, so a refused response never touches an
  // existing file.
  d->file = open_destination(d->destination_name.contents());
  if (!d->file) {
    if (debug_level > 0)
      debug_log(
          "Warning in quor_http_downloader::callback_message_received(), unable to open output file '%s'.  Aborting "
          "download.\n",
          d->destination_name.contents());
    return 0;
  }
  // Marks the file for removal by end_exchange if the download later fails.
  d->file_created = true;
  return 1;
}

int quor_http_downloader::callback_content_data_received(quor_http_data_processor_oline*, void* self,
                                                         const char* data, int count) {
  quor_http_downloader* d = owner(self);
  // A zero or negative count refuses the body.
  if (count <= 0) return 0;
  // Stopped at the first byte too many: an endless body never reaches the disk.
  if (d->body_limit >= 0 && count > d->body_limit - d->received) {
    d->body_limit_passed = true;
    log_body_limit(d->body_limit);
    return 0;
  }
  // The first progress report shows 0 bytes before the first block is handed on.
  if (d->received == 0 && d->progress_fn) d->progress_fn(d->user_data, 0, d->expected);
  // The data callback takes precedence over a file.
  if (d->data_fn) {
    if (!d->data_fn(d->user_data, data, count)) return 0;
  } else if (d->file) {
    if (fwrite(data, 1, (size_t)count, d->file) != (size_t)count) {
      if (debug_level > 0)
        debug_log(
            "Warning in quor_http_downloader::callback_content_data_received(), unable to write all data to disk.  "
            "Bailing.\n");
      return 0;
    }
  } else {
    if (debug_level > 0)
      debug_log(
          "Warning in quor_http_downloader::callback_content_data_received(), attempt to download data via "
          "callback, only no callback set.\n");
    return 0;
  }
  d->received += count;
  if (d->progress_fn) d->progress_fn(d->user_data, d->received, d->expected);
  return 1;
}

int quor_http_downloader::on_message_complete(quor_http_data_processor_oline*, void* self) {
  quor_http_downloader* d = owner(self);
  // In callback mode there is no file to flush, so the message is accepted.
  if (!d->file) return 1;
  // The last buffered bytes reach the disk here; a failure now is the same short write.
  bool written = fclose(d->file) == 0;
  // Nulled so that end_exchange does not close the file a second time.
  d->file = nullptr;
  if (!written && debug_level > 0)
    debug_log(
        "Warning in quor_http_downloader::callback_content_data_received(), unable to write all data to disk.  "
        "Bailing.\n");
  return written ? 1 : 0;
}

int quor_http_downloader::callback_content_body_get_tx_data(quor_http_data_processor_oline*, void*, char*, int) {
  if (debug_level > 0)
    debug_log(
        "Error in quor_http_downloader::callback_content_body_get_tx_data(), this callback should never be "
        "invoked.\n");
  // A GET sends no body, so -1 refuses any request for one.
  return -1;
}
