#include "util/log_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

bool log_file::open(const std::string& path, std::string* refusal) {
  close();
  // No O_TRUNC: the log grows across runs. O_NONBLOCK: a planted FIFO must not stop the client.
  int opened = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0600);
  if (opened < 0) {
    if (refusal) *refusal = errno == ELOOP ? "it is a symbolic link" : strerror(errno);
    return false;
  }
  struct stat info;
  const char* wrong = nullptr;
  if (fstat(opened, &info) != 0)
    wrong = "its status cannot be read";
  else if (!S_ISREG(info.st_mode))
    wrong = "it is not a regular file";
  else if (info.st_uid != geteuid())
    wrong = "it belongs to another user";
  else if (info.st_nlink != 1)
    wrong = "it has other hard links";
  if (wrong) {
    if (refusal) *refusal = wrong;
    ::close(opened);
    return false;
  }
  // A log left by an earlier version may be readable by everyone; it holds the player's session.
  if ((info.st_mode & 077) != 0) fchmod(opened, 0600);
  int flags = fcntl(opened, F_GETFL);
  if (flags >= 0) fcntl(opened, F_SETFL, flags & ~O_NONBLOCK);
  // The first client keeps the lock for its life; any later one marks its lines.
  prefix.clear();
  if (flock(opened, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
    prefix = "[pid " + std::to_string((long)getpid()) + "] ";
  fd = opened;
  at_line_start = true;
  return true;
}

void log_file::close() {
  if (fd >= 0) ::close(fd);
  fd = -1;
  prefix.clear();
}

void log_file::write(const char* text, size_t length) {
  if (fd < 0 || length == 0) return;
  std::string marked;
  const char* out = text;
  size_t out_length = length;
  if (!prefix.empty()) {
    for (size_t i = 0; i < length; i++) {
      if (at_line_start) marked += prefix;
      marked += text[i];
      at_line_start = text[i] == '\n';
    }
    out = marked.data();
    out_length = marked.size();
  }
  // One write with O_APPEND keeps the text whole against other writers; a short write (full
  // disk) is finished, an error drops the rest.
  while (out_length > 0) {
    ssize_t written = ::write(fd, out, out_length);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    out += written;
    out_length -= (size_t)written;
  }
}
