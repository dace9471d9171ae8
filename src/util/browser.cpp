#include "util/browser.h"

#include <cctype>
#include <chrono>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "util/background_threads.h"
#include "util/debug_log.h"

extern char** environ;

namespace {

const std::vector<std::string> default_programs = {"xdg-open", "sensible-browser", "x-www-browser", "firefox"};
std::vector<std::string> programs = default_programs;

bool starts_with_nocase(const char* text, const char* prefix) {
  return strncasecmp(text, prefix, strlen(prefix)) == 0;
}

// A host name, with an optional port, up to the first '/' (or the end).
bool is_bare_host(const char* url) {
  if (!isalnum((unsigned char)url[0])) return false;
  const char* p = url;
  while (*p && *p != '/' && *p != ':' && (isalnum((unsigned char)*p) || *p == '.' || *p == '-')) p++;
  if (*p == ':') {
    p++;
    if (!isdigit((unsigned char)*p)) return false;
    while (isdigit((unsigned char)*p)) p++;
  }
  return *p == 0 || *p == '/';
}

// The full path of a program on PATH (or the name itself when it holds a '/'); empty if none.
std::string find_program(const std::string& name) {
  if (name.find('/') != std::string::npos) return access(name.c_str(), X_OK) == 0 ? name : std::string();
  const char* path = getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string dir = dirs.substr(start, end - start);
    std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return std::string();
}

// The browser outlives the call; a thread of the owner's waits for it so no zombie stays, and
// the window never waits. waitpid cannot be woken by a stop, so the thread looks in now and then
// and ends at the stop; a browser still open then is left to the system, which reaps it after us.
void reap_child(pid_t pid, const stop_signal& stop) {
  const std::chrono::milliseconds look_interval(250);
  do {
    int status = 0;
    pid_t ended = waitpid(pid, &status, WNOHANG);
    if (ended == pid || (ended < 0 && errno != EINTR)) return;
  } while (!stop.wait_for(look_interval));
}

// The browser gets no stdin and none of the client's other descriptors (the game socket).
bool spawn(const std::string& path, const std::string& address, pid_t* pid) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
#endif
  std::string program = path;
  std::string argument = address;
  char* argv[] = {&program[0], &argument[0], nullptr};
  int rc = posix_spawn(pid, path.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0 && debug_level > 1)
    debug_log("Warning in launch_browser(), unable to start '%s': %s\n", path.c_str(), strerror(rc));
  return rc == 0;
}

}  // namespace

bool browser_address(const char* url, std::string& address) {
  address.clear();
  if (!url) return false;
  size_t length = strlen(url);
  if (length == 0 || length > browser_address_limit) return false;
  for (size_t i = 0; i < length; i++)
    if ((unsigned char)url[i] <= 32 || (unsigned char)url[i] >= 127) return false;
  if (starts_with_nocase(url, "http://") || starts_with_nocase(url, "https://")) {
    const char* host = strstr(url, "://") + 3;
    if (!isalnum((unsigned char)*host) && *host != '[') return false;
    address = url;
    return true;
  }
  if (!starts_with_nocase(url, "www.") && !is_bare_host(url)) return false;
  if (length + 7 > browser_address_limit) return false;
  address = std::string("http://") + url;
  return true;
}

browser_start start_browser(const char* url, background_threads& owner) {
  std::string address;
  if (!browser_address(url, address)) {
    // The address came from the server: its bytes stay out of the log.
    if (debug_level > 0)
      debug_log("Warning in launch_browser(), refused an address that is not an http or https web address (%d bytes).\n",
                url ? (int)strlen(url) : 0);
    return browser_start::refused;
  }
  for (const std::string& name : programs) {
    std::string path = find_program(name);
    if (path.empty()) continue;
    pid_t pid = 0;
    if (!spawn(path, address, &pid)) continue;
    if (debug_level > 1) debug_log("launch_browser() - started '%s'.\n", path.c_str());
    // Without a reaper the child stays a zombie until exit; the browser still runs.
    owner.start("browser reaper", [pid](const stop_signal& stop) { reap_child(pid, stop); });
    return browser_start::started;
  }
  if (debug_level > 0) debug_log("Error in launch_browser(), no web browser could be started.\n");
  return browser_start::none_started;
}

bool launch_browser(const char* url, background_threads& owner) {
  return start_browser(url, owner) == browser_start::started;
}

void launch_browser_set_programs(const std::vector<std::string>& list) {
  programs = list.empty() ? default_programs : list;
}

void launch_browser_set_program(const char* program) {
  launch_browser_set_programs(program ? std::vector<std::string>{program} : std::vector<std::string>{});
}
