// The session log: everything the main text shows, appended as plain text to one file per
// character and day. The window only hands text over; a writer thread does the disk work.
#pragma once

#include <condition_variable>
#include <ctime>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class session_log {
 public:
  // Text waiting for the disk beyond this is dropped (a stuck disk must not eat the memory).
  static constexpr size_t waiting_limit = 8u << 20;
  static constexpr int flush_interval_ms = 2000;

  explicit session_log(std::function<time_t()> clock = [] { return time(nullptr); });
  ~session_log();
  session_log(const session_log&) = delete;
  session_log& operator=(const session_log&) = delete;

  // Logs into folder (made when missing) for the character; a running log is ended first.
  void start(const std::string& folder, const std::string& character);
  // Writes what waits and closes the file.
  void stop();
  bool is_running() const { return running; }
  const std::string& character() const { return character_name; }
  // Text as the main text shows it; returns at once.
  void append(const char* text, int length);
  // Waits until everything appended so far is on disk (or has failed).
  void flush();
  // Once after a failed write: what to tell the player. The log has stopped by then.
  bool take_failure(std::string& message);

  // The file for a character on the day of `when` (local time): folder/name-YYYY-MM-DD.txt,
  // the name kept to letters, digits, '-' and '_'.
  static std::string file_name(const std::string& folder, const std::string& character, time_t when);

 private:
  struct piece {
    std::string path;
    std::string text;
  };
  void writer();
  // Writes the pieces; false (with the reason) at the first failure.
  static bool write_pieces(std::vector<piece>& pieces, std::string& failure);
  void end_thread();

  std::function<time_t()> clock;
  std::string folder;
  std::string character_name;
  bool running = false;
  // The day's file, worked out again when the day changes.
  time_t day_checked = 0;
  std::string day_path;

  std::mutex lock;
  std::condition_variable wake;
  std::condition_variable written;
  std::vector<piece> waiting;
  size_t waiting_bytes = 0;
  bool dropped = false;
  bool stopping = false;
  bool flush_wanted = false;
  unsigned long appended_count = 0;
  unsigned long written_count = 0;
  bool failed = false;
  bool failure_taken = false;
  std::string failure;
  std::thread thread;
};
