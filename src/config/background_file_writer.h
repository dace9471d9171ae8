// Writes whole files on a thread of its own, so that the window never waits for the disk (a
// sync can take seconds). Only the newest text of a path is written: a text handed over while
// an older one for the same path still waits replaces it.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class background_file_writer {
 public:
  background_file_writer() = default;
  // Writes what still waits, then ends the thread.
  ~background_file_writer();
  background_file_writer(const background_file_writer&) = delete;
  background_file_writer& operator=(const background_file_writer&) = delete;

  // Replaces the file at path with text, whole (see atomic_file), soon.
  void write(const std::string& path, std::string text);
  // Returns once every text handed over is written (before a direct write of the same files).
  void wait_idle();
  // Files replaced so far, and writes that failed (logged).
  int files_written();
  int writes_failed();

 private:
  void run();

  std::mutex lock;
  std::condition_variable changed;
  std::vector<std::pair<std::string, std::string>> waiting;
  bool busy = false;
  bool stopping = false;
  int written = 0;
  int failed = 0;
  std::thread worker;
};
