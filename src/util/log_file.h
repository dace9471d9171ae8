// The debug log file. It lives under a fixed name in a directory other users can write to, so
// it is opened without following links or waiting, kept private to its user, and every
// logging call reaches it as one write (whole lines even when several clients append).
#pragma once

#include <cstddef>
#include <string>

class log_file {
 public:
  log_file() = default;
  ~log_file() { close(); }
  log_file(const log_file&) = delete;
  log_file& operator=(const log_file&) = delete;

  // Opens path for appending, creating it with mode 0600. Refuses (false, with the reason)
  // anything but a regular file of this user with no other hard link.
  bool open(const std::string& path, std::string* refusal);
  void close();
  bool is_open() const { return fd >= 0; }
  // Another client had the file open when this one opened it: this client's lines there
  // begin with "[pid N] ".
  bool shared() const { return !prefix.empty(); }
  const std::string& line_prefix() const { return prefix; }
  void write(const char* text, size_t length);

 private:
  int fd = -1;
  std::string prefix;
  bool at_line_start = true;
};
