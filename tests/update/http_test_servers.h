// Real HTTP servers on loopback for the download tests and the benchmark: nginx with a
// configuration written into a scratch directory, and tools/test_http_server.py. Each is a child
// of the test, stopped by its PID (and sent SIGTERM if the test process dies first).
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

// A child process with its standard output on a pipe.
class child_process {
 public:
  child_process() = default;
  ~child_process() { stop(); }
  child_process(const child_process&) = delete;
  child_process& operator=(const child_process&) = delete;

  bool start(const std::vector<std::string>& argv);
  // One line of the child's output without its newline; "" after timeout_ms or at its end.
  std::string read_line(int timeout_ms);
  bool has_exited();
  // SIGTERM, then SIGKILL if it has not gone after grace_ms.
  void stop(int grace_ms = 5000);
  pid_t pid() const { return child; }

 private:
  pid_t child = -1;
  int output = -1;
  bool exited = false;
};

// tools/test_http_server.py with one scenario; the port is what it printed.
class script_http_server {
 public:
  explicit script_http_server(const std::string& scenario, const std::vector<std::string>& options = {});
  int port() const { return port_; }

 private:
  child_process process;
  int port_ = 0;
};

// nginx serving `root` at /, the same files chunked under /chunked/, with gzip enabled under
// /gzip/ and from precompressed ".gz" files under /precompressed/.
class nginx_server {
 public:
  // scratch: a directory of the test's own for the configuration, PID file, logs and temp files.
  nginx_server(const std::string& root, const std::string& scratch);
  ~nginx_server() { stop(); }
  nginx_server(const nginx_server&) = delete;
  nginx_server& operator=(const nginx_server&) = delete;

  bool running() const { return port_ > 0; }
  int port() const { return port_; }
  // Why it did not start.
  const std::string& failure() const { return failure_; }
  void stop();

 private:
  bool try_start(const std::string& root, const std::string& scratch, int port);
  child_process process;
  std::string pid_file;
  int port_ = 0;
  std::string failure_;
};

// The nginx program, or "" when none is installed.
std::string find_nginx();
// A port nothing listens on right now (the system's choice for a moment).
int pick_free_loopback_port();
// Makes a directory and its parents readable by nginx's unprivileged worker.
void open_for_nginx(const std::string& directory);
