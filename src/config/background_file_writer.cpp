/*
 * One worker thread drains a queue of path and text pairs kept under `lock`. write replaces the
 * waiting text for the same path or appends a new entry, and starts the thread on first use. run
 * takes entries in order and writes each through atomic_file without holding the lock. busy covers
 * the write in progress, so wait_idle waits for it too. The destructor sets stopping, and the
 * worker empties the queue before it returns.
 */
#include "config/background_file_writer.h"

#include "config/atomic_file.h"
#include "util/debug_log.h"

background_file_writer::~background_file_writer() {
  {
    std::lock_guard<std::mutex> hold(lock);
    // Set under the lock so the worker's wait sees it. The join then blocks until everything
    // queued is written.
    stopping = true;
  }
  changed.notify_all();
  if (worker.joinable()) worker.join();
}

void background_file_writer::write(const std::string& path, std::string text) {
  {
    std::lock_guard<std::mutex> hold(lock);
    bool replaced = false;
    for (auto& entry : waiting) {
      if (entry.first != path) continue;
      // Swapping keeps the entry's place in the queue.
      entry.second.swap(text);
      replaced = true;
      break;
    }
    if (!replaced) waiting.emplace_back(path, std::move(text));
    // Started on first use: most configurations never save in the background.
    if (!worker.joinable()) worker = std::thread(&background_file_writer::run, this);
  }
  changed.notify_all();
}

void background_file_writer::wait_idle() {
  std::unique_lock<std::mutex> hold(lock);
  // busy is needed because an entry leaves the queue before its write starts.
  changed.wait(hold, [this] { return waiting.empty() && !busy; });
}

int background_file_writer::files_written() {
  std::lock_guard<std::mutex> hold(lock);
  return written;
}

int background_file_writer::writes_failed() {
  std::lock_guard<std::mutex> hold(lock);
  return failed;
}

void background_file_writer::run() {
  std::unique_lock<std::mutex> hold(lock);
  for (;;) {
    changed.wait(hold, [this] { return stopping || !waiting.empty(); });
    if (waiting.empty()) return;  // stopping, and nothing left to write
    std::pair<std::string, std::string> next = std::move(waiting.front());
    waiting.erase(waiting.begin());
    busy = true;
    // Unlocked during the disk work so write can queue meanwhile; a text for the same path that
    // arrives now is written after this one.
    hold.unlock();
    bool ok = false;
    {
      // Scoped so the destructor removes a temporary file left by a failed write.
      atomic_file out(next.first);
      if (out.file()) {
        if (fwrite(next.second.data(), 1, next.second.size(), out.file()) != next.second.size())
          out.discard_after_write_error();
        else
          ok = out.commit();
      }
    }
    if (!ok && debug_level > 0) debug_log("Unable to save config file '%s'.\n", next.first.c_str());
    hold.lock();
    busy = false;
    if (ok)
      written++;
    else
      failed++;
    // Wakes wait_idle, and the worker itself if more is queued.
    changed.notify_all();
  }
}
