// Runs test code as an ordinary user. The tests run as root, for whom file permissions do not
// apply; a forked child that drops to the user "nobody" sees them as a player would.
#pragma once

#include <grp.h>
#include <pwd.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <string>

struct nobody_ids {
  uid_t uid = 65534;
  gid_t gid = 65534;
};

inline nobody_ids nobody() {
  nobody_ids ids;
  if (const passwd* entry = getpwnam("nobody")) {
    ids.uid = entry->pw_uid;
    ids.gid = entry->pw_gid;
  }
  return ids;
}

// Hands a path to the user the child runs as (nothing to do when the tests do not run as root).
inline void give_to_nobody(const std::string& path) {
  if (geteuid() != 0) return;
  nobody_ids ids = nobody();
  if (lchown(path.c_str(), ids.uid, ids.gid) != 0) return;
}

// The uid that run_as_nobody's child has.
inline uid_t nobody_uid() { return geteuid() == 0 ? nobody().uid : geteuid(); }

// Runs body in a forked child and returns its result; 201 when the child was killed (a hang
// ended by the alarm after `seconds` included), 202 when it could not be run.
inline int run_in_child(const std::function<int()>& body, unsigned seconds = 30) {
  fflush(stdout);
  fflush(stderr);
  pid_t child = fork();
  if (child < 0) return 202;
  if (child == 0) {
    alarm(seconds);
    int result = body();
    fflush(stdout);
    _exit(result);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child) return 202;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 201;
}

// The same as nobody (or as the current user when that is not root); 200 when the child could
// not drop root.
inline int run_as_nobody(const std::function<int()>& body, unsigned seconds = 30) {
  return run_in_child(
      [&] {
        if (geteuid() == 0) {
          nobody_ids ids = nobody();
          if (setgroups(0, nullptr) != 0 || setgid(ids.gid) != 0 || setuid(ids.uid) != 0) return 200;
        }
        return body();
      },
      seconds);
}
