#include "config/set_aside_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace {

// The longest name one directory entry takes (NAME_MAX on the file systems in use).
const size_t max_entry_name = 255;
const int max_attempts = 1000;

// Renames without replacing: renameat2 where the file system offers it, otherwise a hard link
// (which refuses an existing name too) and the removal of the old name.
int rename_no_replace(const char* from, const char* to) {
  if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;
  if (link(from, to) != 0) return -1;
  if (unlink(from) != 0) {
    int saved = errno;
    unlink(to);
    errno = saved;
    return -1;
  }
  return 0;
}

}  // namespace

std::string set_aside_unusable_file(const std::string& path, time_t now) {
  size_t slash = path.rfind('/');
  std::string directory = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);

  char stamp[40];
  struct tm local;
  localtime_r(&now, &local);
  strftime(stamp, sizeof stamp, ".unreadable-%Y%m%d-%H%M%S", &local);

  // Within one second, numbering goes on from the last name taken instead of trying them all again.
  static std::string last_stamp;
  static int next_number = 2;
  if (last_stamp != stamp) {
    last_stamp = stamp;
    next_number = 2;
  }
  int number = 1;
  for (int attempt = 0; attempt < max_attempts; attempt++) {
    std::string suffix = stamp;
    if (attempt > 0) {
      if (number < next_number) number = next_number;
      suffix += "-" + std::to_string(number++);
    }
    std::string name = base;
    if (name.size() + suffix.size() > max_entry_name) name.resize(max_entry_name - suffix.size());
    std::string target = directory + name + suffix;
    if (rename_no_replace(path.c_str(), target.c_str()) == 0) {
      if (attempt > 0) next_number = number;
      return target;
    }
    if (errno != EEXIST) return "";
  }
  errno = EEXIST;
  return "";
}
