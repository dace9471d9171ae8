/*
 * Appends what the main text shows to a per-character, per-day file without blocking the caller.
 * append converts the text on the caller's thread and queues it under the mutex as pieces tagged
 * with their file. The writer thread that start launches swaps the queue out each interval, on
 * flush or on stop, and writes it with the lock released. appended_count and written_count let
 * flush wait for a given append. The first write failure ends the writer and is kept for
 * take_failure.
 */
#include "app/session_log.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

#include "display/replay_chars.h"
#include "util/debug_log.h"

session_log::session_log(std::function<time_t()> clock) : clock(std::move(clock)) {}

session_log::~session_log() { stop(); }

std::string session_log::file_name(const std::string& folder, const std::string& character, time_t when) {
  std::string name;
  // Example: "dark elf!" becomes "dark_elf_", one underscore for each byte replaced.
  for (char c : character) name += (isalnum((unsigned char)c) || c == '-' || c == '_') ? c : '_';
  if (name.empty()) name = "no-character";
  struct tm day;
  localtime_r(&when, &day);
  char date[32];
  // tm_year counts from 1900 and tm_mon from 0, so both are corrected for the name.
  snprintf(date, sizeof date, "-%04d-%02d-%02d.txt", day.tm_year + 1900, day.tm_mon + 1, day.tm_mday);
  return folder + "/" + name + date;
}

void session_log::start(const std::string& log_folder, const std::string& character) {
  stop();
  folder = log_folder;
  character_name = character;
  day_checked = 0;
  day_path.clear();
  // A folder that cannot be made shows up as the first write's failure.
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST && debug_level > 0)
    debug_log("Error in session_log::start(), unable to make '%s': %s\n", folder.c_str(), strerror(errno));
  {
    std::lock_guard<std::mutex> hold(lock);
    stopping = false;
    failed = false;
    failure_taken = false;
    dropped = false;
  }
  running = true;
  thread = std::thread(&session_log::writer, this);
  if (debug_level > 1) debug_log("session_log::start() - logging '%s'.\n", character.c_str());
}

void session_log::stop() {
  if (!running) return;
  running = false;
  end_thread();
}

void session_log::end_thread() {
  {
    std::lock_guard<std::mutex> hold(lock);
    stopping = true;
  }
  wake.notify_one();
  if (thread.joinable()) thread.join();
}

void session_log::append(const char* text, int length) {
  if (!running || !text || length <= 0) return;
  time_t now = clock();
  // The path is worked out again at the first append in each new clock minute (119 s and 120 s
  // fall in minutes 1 and 2), so an append after midnight always gets the new day's file.
  if (now / 60 != day_checked / 60 || day_path.empty()) {
    day_checked = now;
    day_path = file_name(folder, character_name, now);
  }
  // The characters the window draws, in UTF-8 (bytes that are not valid UTF-8 as their Latin-1
  // characters); no control bytes but line feeds and tabs.
  std::string shown;
  shown.reserve((size_t)length);
  const unsigned char* in = reinterpret_cast<const unsigned char*>(text);
  for (int i = 0; i < length;) {
    unsigned char c = in[i];
    if (c >= 128) {
      append_upper_half_as_utf8(in, length, &i, shown);
      continue;
    }
    // Other control bytes, carriage returns among them, are left out.
    if (c == '\n' || c == '\t' || (c >= 32 && c < 127)) shown += (char)c;
    i++;
  }
  std::lock_guard<std::mutex> hold(lock);
  if (failed) return;
  // Over the limit the whole append is dropped. The warning appears once per start, since only
  // start clears dropped.
  if (waiting_bytes + shown.size() > waiting_limit) {
    if (!dropped && debug_level > 0) debug_log("Warning in session_log::append(), the disk is behind: text dropped.\n");
    dropped = true;
    return;
  }
  // Text for the same file joins the last piece; a new day starts a new piece, so each piece has
  // one path.
  if (waiting.empty() || waiting.back().path != day_path) waiting.push_back({day_path, std::string()});
  waiting.back().text += shown;
  waiting_bytes += shown.size();
  appended_count++;
}

void session_log::flush() {
  std::unique_lock<std::mutex> hold(lock);
  if (!thread.joinable()) return;
  unsigned long target = appended_count;
  flush_wanted = true;
  wake.notify_one();
  // The wait ends when the writer has passed the count taken here, on a failure or a stop, or
  // after ten seconds.
  written.wait_for(hold, std::chrono::seconds(10), [&] { return written_count >= target || failed || stopping; });
}

bool session_log::take_failure(std::string& message) {
  std::lock_guard<std::mutex> hold(lock);
  if (!failed || failure_taken) return false;
  failure_taken = true;
  message = failure;
  return true;
}

bool session_log::write_pieces(std::vector<piece>& pieces, std::string& reason) {
  for (const piece& p : pieces) {
    std::FILE* file = std::fopen(p.path.c_str(), "ab");
    if (!file) {
      reason = p.path + ": " + strerror(errno);
      return false;
    }
    bool ok = std::fwrite(p.text.data(), 1, p.text.size(), file) == p.text.size();
    // errno is kept before fclose, which may change it.
    int error = errno;
    if (std::fclose(file) != 0 && ok) {
      ok = false;
      error = errno;
    }
    if (!ok) {
      reason = p.path + ": " + strerror(error);
      return false;
    }
  }
  return true;
}

// Wakes every flush interval, on a flush and on stop; writes outside the lock.
void session_log::writer() {
  std::unique_lock<std::mutex> hold(lock);
  for (;;) {
    wake.wait_for(hold, std::chrono::milliseconds(flush_interval_ms), [this] { return stopping || flush_wanted; });
    std::vector<piece> pieces;
    pieces.swap(waiting);
    waiting_bytes = 0;
    // The count is taken together with the queue, so written_count covers only the text this pass
    // writes.
    unsigned long count = appended_count;
    flush_wanted = false;
    bool last = stopping;
    hold.unlock();
    std::string reason;
    bool ok = pieces.empty() || write_pieces(pieces, reason);
    hold.lock();
    if (!ok) {
      failed = true;
      failure = reason;
      if (debug_level > 0) debug_log("Error in session_log::writer(), %s\n", reason.c_str());
    }
    written_count = count;
    written.notify_all();
    // A stop gets one last pass that writes what waited. After a failure the thread ends, and
    // append drops everything from then on.
    if (last || failed) return;
  }
}
