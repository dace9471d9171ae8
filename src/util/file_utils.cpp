/*
 * Wraps POSIX calls for the client's file handling. It builds directory paths one component at a
 * time, proves a directory writable with a test file and reads lines into fixed buffers. It opens
 * and locks files so that a link, FIFO or device planted under the name is refused, rather than
 * followed or waited on. Failures come back as false, -1 or an open_result, with errno kept where
 * callers may read it. A text_buffer, when given, receives the path that failed.
 */
#include "util/file_utils.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "util/debug_log.h"
#include "util/text_buffer.h"

// Returns 0 at end of file or on bad arguments, otherwise the stored length plus one, so an empty
// line gives 1. Carriage returns are dropped, and a NUL ends the line as '\n' does. Example: with
// size 4 and the line "abcdef", it stores "abc", pushes 'd' back and returns 4; the next call
// continues at "def".
int fget_line(FILE* file, char* buffer, int size) {
  if (!file || !buffer || size <= 0) return 0;
  int c = fgetc(file);
  if (c == EOF) return 0;
  int stored = 0;
  bool overflow = false;
  while (c != EOF && c != '\n' && c != 0) {
    if (c != '\r') {
      if (stored >= size - 1) {
        // Leave the rest of the line for the next call.
        ungetc(c, file);
        overflow = true;
        break;
      }
      buffer[stored++] = (char)c;
    }
    c = fgetc(file);
  }
  buffer[stored] = 0;
  if (overflow) {
    text_buffer line;
    line.append("Warning in fget_line(), string overflow.  String was:");
    line.append(buffer);
    debug_log_message(line.contents(), LOG_WARNING);
  }
  return stored + 1;
}

// Both '/' and '\' separate components, and runs of them collapse. A component is created only
// when a separator follows it, so "a/b" creates only "a"; callers append a slash to create the
// last part. failure_text receives the first path that could not be made.
bool quor_recursive_mkdir(const char* path, mode_t mode, text_buffer* failure_text) {
  if (!path) {
    debug_log_message("Error in quor_recursive_mkdir(), NULL path.", LOG_ERROR);
    return false;
  }
  std::string built;
  if (path[0] == '/' || path[0] == '\\') built = "/";
  std::string component;
  for (const char* p = path; *p; p++) {
    if (*p != '/' && *p != '\\') {
      component += *p;
      continue;
    }
    if (component.empty()) continue;
    if (!built.empty() && built.back() != '/') built += '/';
    built += component;
    component.clear();
    if (mkdir(built.c_str(), mode) != 0 && errno != EEXIST) {
      if (failure_text) failure_text->append(built.c_str());
      return false;
    }
  }
  return true;
}

bool quor_create_and_check_writeable_directory(const char* path, mode_t mode, text_buffer* failure_text) {
  if (!path) {
    debug_log_message("Error in quor_create_and_check_writeable_directory(), NULL path.", LOG_ERROR);
    return false;
  }
  std::string test_path;
  // An empty path tests the current directory itself.
  if (path[0]) {
    std::string directory = std::string(path) + "/";
    if (!quor_recursive_mkdir(directory.c_str(), mode, failure_text)) return false;
    test_path = directory;
  }
  test_path += "xx-rw-test.qqq";
  // Never through a link planted under the test file's name.
  int fd = open(test_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) {
    if (failure_text) failure_text->append(test_path.c_str());
    return false;
  }
  close(fd);
  unlink(test_path.c_str());
  return true;
}

bool is_private_directory(const char* path) {
  struct stat info;
  if (!path || lstat(path, &info) != 0) return false;
  return S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 07777) == 0700;
}

open_result open_regular_file_for_reading(const char* path, FILE** file, int* error, link_policy links) {
  *file = nullptr;
  if (error) *error = 0;
  // O_NONBLOCK keeps the open of a FIFO with no writer from hanging; it is cleared again once the
  // file proves regular, so reads then behave normally.
  int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (links == link_policy::refuse ? O_NOFOLLOW : 0);
  int fd = open(path, flags);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return open_result::absent;
    // With O_NOFOLLOW, a link as the last component fails with ELOOP, which is reported as
    // not_regular.
    if (errno == ELOOP && links == link_policy::refuse) return open_result::not_regular;
    if (error) *error = errno;
    return open_result::unreadable;
  }
  struct stat info;
  if (fstat(fd, &info) != 0) {
    if (error) *error = errno;
    close(fd);
    return open_result::unreadable;
  }
  if (!S_ISREG(info.st_mode)) {
    close(fd);
    return open_result::not_regular;
  }
  int status_flags = fcntl(fd, F_GETFL);
  if (status_flags >= 0) fcntl(fd, F_SETFL, status_flags & ~O_NONBLOCK);
  *file = fdopen(fd, "rb");
  if (!*file) {
    if (error) *error = errno;
    close(fd);
    return open_result::unreadable;
  }
  return open_result::opened;
}

int lock_file(const char* path) {
  if (!path) {
    errno = EINVAL;
    return -1;
  }
  int fd = open(path, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    errno = EINVAL;
    return -1;
  }
  // F_TLOCK fails at once instead of waiting when another process holds the lock.
  if (lockf(fd, F_TLOCK, 0) != 0) {
    // close may overwrite errno, so the lock failure's errno is saved and restored for the caller.
    int error = errno;
    close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

bool unlock_file(int fd) {
  if (fd < 0) return false;
  bool ok = lockf(fd, F_ULOCK, 0) == 0;
  close(fd);
  return ok;
}
