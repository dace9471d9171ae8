/*
 * The main thread's say and cancel only touch a queue and a flag under the lock and wake the
 * worker thread, which takes one message and the cancel flag at a time, releases the lock and
 * talks to speech-dispatcher outside it, so a slow or absent server blocks only the worker.
 * set_enabled starts the worker and stop_thread ends it by setting stopping and joining it. The
 * connection opens on the worker's first wake after start, and it is closed and reopened after any
 * call the server refuses.
 */
#include "reader/speechd_speech.h"

#include <chrono>
#include <cstdlib>
#include <libspeechd.h>

#include "util/debug_log.h"

speechd_speech::~speechd_speech() { stop_thread(); }

void speechd_speech::say(const std::string& text) {
  if (!enabled || text.empty()) return;
  {
    std::lock_guard<std::mutex> hold(lock);
    // A full queue drops its oldest message, so the newest text is kept; with 500 waiting, a 501st
    // pushes out the first. The worker reports the dropped count in one log line.
    if (waiting.size() >= queue_limit) {
      waiting.pop_front();
      dropped++;
    }
    waiting.push_back(text);
  }
  wake.notify_one();
}

void speechd_speech::cancel() {
  if (!enabled) return;
  {
    std::lock_guard<std::mutex> hold(lock);
    waiting.clear();
    // Clearing and flagging under one lock means messages queued before this cancel are dropped,
    // while those queued after it are still spoken.
    cancel_wanted = true;
  }
  wake.notify_one();
}

void speechd_speech::set_enabled(bool on) {
  if (on == enabled) return;
  enabled = on;
  // The old worker is joined here before any new one is created, since assigning to a std::thread
  // that is still joinable ends the program.
  if (!on) return stop_thread();
  {
    std::lock_guard<std::mutex> hold(lock);
    // The flags are reset before the new thread exists, so a stop or cancel left over from the
    // last run cannot end or interrupt it at once.
    stopping = false;
    cancel_wanted = false;
    waiting.clear();
  }
  worker = std::thread([this] { run(); });
}

void speechd_speech::stop_thread() {
  if (!worker.joinable()) return;
  {
    std::lock_guard<std::mutex> hold(lock);
    stopping = true;
    waiting.clear();
  }
  wake.notify_one();
  worker.join();
}

void speechd_speech::run() {
  SPDConnection* connection = nullptr;
  // After a failed connect the next attempt waits, so a missing server costs one try a while.
  auto next_attempt = std::chrono::steady_clock::now();
  bool failure_logged = false;
  std::unique_lock<std::mutex> hold(lock);
  for (;;) {
    // The predicate guards against spurious wakes; stopping is tested first, so shutdown speaks
    // nothing more.
    wake.wait(hold, [this] { return stopping || cancel_wanted || !waiting.empty(); });
    if (stopping) break;
    bool cancel_now = cancel_wanted;
    cancel_wanted = false;
    std::string text;
    if (!waiting.empty()) {
      text = std::move(waiting.front());
      waiting.pop_front();
    }
    size_t lost = dropped;
    dropped = 0;
    // The lock is released for the library calls, so say and cancel on the main thread never wait
    // on the server.
    hold.unlock();
    if (lost && debug_level > 1)
      debug_log("Warning in speechd_speech::run(), speech fell behind; %zu messages left out.\n", lost);
    // After a failed connect, messages taken during the next 10 seconds are dropped rather than
    // kept; the failure is logged once per thread.
    if (!connection && std::chrono::steady_clock::now() >= next_attempt) {
      char* error = nullptr;
      SPDConnectionAddress* address = spd_get_default_address(&error);
      free(error);
      error = nullptr;
      connection = spd_open2("vandrel", "main", nullptr, SPD_MODE_SINGLE, address, 1, &error);
      if (address) SPDConnectionAddress__free(address);
      if (!connection) {
        if (debug_level > 0 && !failure_logged)
          debug_log("Error in speechd_speech::run(), no speech-dispatcher connection: %s\n", error ? error : "unknown error");
        failure_logged = true;
        next_attempt = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      } else if (debug_level > 1) {
        debug_log("speechd_speech::run() - connected to speech-dispatcher.\n");
      }
      free(error);
    }
    if (connection) {
      bool failed = false;
      // Cancel goes to the server before this pass's text, so a cancel followed by say stops old
      // speech and then speaks the new text.
      if (cancel_now && spd_cancel(connection) != 0) failed = true;
      if (!failed && !text.empty() && spd_say(connection, SPD_TEXT, text.c_str()) < 0) failed = true;
      if (failed) {
        if (debug_level > 0) debug_log("Error in speechd_speech::run(), speech-dispatcher refused a message; reconnecting.\n");
        spd_close(connection);
        connection = nullptr;
      }
    }
    // wait needs the lock held, so it is taken again before the loop waits once more.
    hold.lock();
  }
  hold.unlock();
  if (connection) spd_close(connection);
}
