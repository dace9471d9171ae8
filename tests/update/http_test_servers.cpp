/*
 * Runs loopback HTTP servers as child processes for the tests. child_process forks, points the
 * child's standard output at a pipe and execs argv, then reads lines from that pipe, polls for the
 * child's exit and stops it with SIGTERM followed by SIGKILL. script_http_server runs the Python
 * script and takes its port from the first line the script prints. nginx_server writes a
 * configuration into scratch and starts nginx in the foreground on a port found free, and counts
 * it as running only once that port accepts connections and the PID file names its own child.
 */
#include "http_test_servers.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#ifndef VANDREL_SOURCE_DIR
#error "VANDREL_SOURCE_DIR must name the source tree (for tools/test_http_server.py)"
#endif

namespace {

// Uses the steady clock, so deadlines do not move when the wall clock is changed.
long long now_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

bool port_accepts(int port) {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address = {};
  address.sin_family = AF_INET;
  address.sin_port = htons((uint16_t)port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bool ok = connect(fd, (const sockaddr*)&address, sizeof address) == 0;
  close(fd);
  return ok;
}

// Returns the whole file, or "" when it cannot be read. atoi("") is 0, so a missing PID file never
// matches a real PID.
std::string read_file(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

bool child_process::start(const std::vector<std::string>& argv) {
  int pipe_fds[2];
  // O_CLOEXEC closes both pipe ends in the exec'd program. The dup2 below gives it its own
  // standard output, since the descriptor dup2 creates does not carry that flag.
  if (pipe2(pipe_fds, O_CLOEXEC) != 0) return false;
  // Taken before the fork, so the child can tell whether its parent died before prctl took effect.
  pid_t parent = getpid();
  child = fork();
  if (child < 0) {
    close(pipe_fds[0]);
    close(pipe_fds[1]);
    return false;
  }
  if (child == 0) {
    // A test killed by its time-out must not leave its servers running.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // If the parent has already gone, the child now has another parent and the death signal would
    // never come, so it exits instead.
    if (getppid() != parent) _exit(127);
    dup2(pipe_fds[1], STDOUT_FILENO);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // execvp searches PATH, which is how "python3" is found. If exec fails, the child exits with
    // 127, its pipe closes and read_line returns "".
    execvp(args[0], args.data());
    _exit(127);
  }
  // Closing the parent's copy of the write end lets a read see end of file once the child is gone.
  close(pipe_fds[1]);
  output = pipe_fds[0];
  exited = false;
  return true;
}

// Reads one byte at a time, so nothing after the newline is consumed. Each poll waits only for the
// time left before the deadline. A partial line left at timeout or end of output is dropped and ""
// is returned.
std::string child_process::read_line(int timeout_ms) {
  std::string line;
  long long deadline = now_ms() + timeout_ms;
  while (output >= 0) {
    long long left = deadline - now_ms();
    if (left <= 0) break;
    pollfd p = {output, POLLIN, 0};
    if (poll(&p, 1, (int)left) <= 0) continue;
    char c;
    if (read(output, &c, 1) != 1) break;
    if (c == '\n') return line;
    line += c;
  }
  return "";
}

bool child_process::has_exited() {
  // A child that was never started counts as exited. The cached flag keeps waitpid from being
  // called again on a PID that was already reaped.
  if (child <= 0 || exited) return true;
  int status = 0;
  if (waitpid(child, &status, WNOHANG) == child) exited = true;
  return exited;
}

// Checks every 10 ms during the grace period, then kills with SIGKILL and waits. Afterwards child
// and output are both -1, so a second call does nothing.
void child_process::stop(int grace_ms) {
  if (child > 0 && !has_exited()) {
    kill(child, SIGTERM);
    long long deadline = now_ms() + grace_ms;
    while (!has_exited() && now_ms() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!has_exited()) {
      kill(child, SIGKILL);
      waitpid(child, nullptr, 0);
      exited = true;
    }
  }
  child = -1;
  if (output >= 0) close(output);
  output = -1;
}

script_http_server::script_http_server(const std::string& scenario, const std::vector<std::string>& options) {
  std::vector<std::string> argv = {"python3", std::string(VANDREL_SOURCE_DIR) + "/tools/test_http_server.py",
                                   scenario};
  argv.insert(argv.end(), options.begin(), options.end());
  // If the start fails or no line arrives within 15 s, atoi("") leaves the port at 0.
  if (process.start(argv)) port_ = atoi(process.read_line(15000).c_str());
}

std::string find_nginx() {
  const char* candidates[] = {"/usr/sbin/nginx", "/usr/local/sbin/nginx", "/usr/bin/nginx"};
  for (const char* c : candidates)
    if (access(c, X_OK) == 0) return c;
  return "";
}

// Binding to port 0 makes the system choose a port, and getsockname reads that choice back. The
// socket is closed afterwards, so the port is free but not held. The result is 0 on failure.
int pick_free_loopback_port() {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address = {};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  int port = 0;
  if (bind(fd, (const sockaddr*)&address, sizeof address) == 0 && getsockname(fd, (sockaddr*)&address, &size) == 0)
    port = ntohs(address.sin_port);
  close(fd);
  return port;
}

// Sets mode 0755 on the named directory, so other users can read and enter it.
void open_for_nginx(const std::string& directory) { chmod(directory.c_str(), 0755); }

nginx_server::nginx_server(const std::string& root, const std::string& scratch) {
  if (find_nginx().empty()) {
    failure_ = "nginx is not installed (scripts/install_deps.sh installs it)";
    return;
  }
  // The port is free when chosen but may be taken before nginx binds it: a few tries.
  for (int attempt = 0; attempt < 5 && !running(); attempt++) try_start(root, scratch, pick_free_loopback_port());
}

bool nginx_server::try_start(const std::string& root, const std::string& scratch, int port) {
  pid_file = scratch + "/nginx.pid";
  std::string temp = scratch + "/nginx-temp";
  mkdir(temp.c_str(), 0755);
  std::string config = scratch + "/nginx.conf";
  {
    std::ofstream out(config);
    // "daemon off" keeps nginx as the very child that was started, so it can be stopped by that
    // PID. Every temp path and log goes under scratch.
    out << "worker_processes 1;\n"
           "daemon off;\n"
        << "pid " << pid_file << ";\n"
        << "error_log " << scratch << "/nginx-error.log warn;\n"
        << "events { worker_connections 64; }\n"
           "http {\n"
           "  access_log off;\n"
        << "  client_body_temp_path " << temp << "/body;\n"
        << "  proxy_temp_path " << temp << "/proxy;\n"
        << "  fastcgi_temp_path " << temp << "/fastcgi;\n"
        << "  uwsgi_temp_path " << temp << "/uwsgi;\n"
        << "  scgi_temp_path " << temp << "/scgi;\n"
        << "  default_type application/octet-stream;\n"
           "  sendfile on;\n"
           "  server {\n"
        << "    listen 127.0.0.1:" << port << ";\n"
        << "    root " << root << ";\n"
        // A body filter that never matches still drops Content-Length: the file goes out chunked.
        << "    location /chunked/ { alias " << root
        << "/; sub_filter_types *; sub_filter 'vandrel-never-matches' 'x'; sub_filter_once off; }\n"
        << "    location /gzip/ { alias " << root << "/; gzip on; gzip_types *; gzip_min_length 0; }\n"
        << "    location /precompressed/ { alias " << root << "/; gzip_static always; }\n"
           "  }\n"
           "}\n";
  }
  std::string program = find_nginx();
  // -e sends the error log to scratch from startup onward, and -p makes scratch the prefix for
  // relative paths.
  if (!process.start({program, "-e", scratch + "/nginx-error.log", "-p", scratch, "-c", config})) {
    failure_ = "unable to start " + program;
    return false;
  }
  long long deadline = now_ms() + 10000;
  while (now_ms() < deadline && !process.has_exited()) {
    // Requiring the PID file to name our own child means another program on the same port does not
    // count as success. The loop also ends early if nginx exits, for example because the port was
    // taken.
    if (port_accepts(port) && atoi(read_file(pid_file).c_str()) == process.pid()) {
      port_ = port;
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // The error log text becomes failure_, and the child is stopped before a possible retry.
  failure_ = "nginx did not start: " + read_file(scratch + "/nginx-error.log");
  process.stop();
  return false;
}

void nginx_server::stop() {
  // Stopped by the PID it wrote (the child we started: it runs in the foreground).
  pid_t pid = (pid_t)atoi(read_file(pid_file).c_str());
  // SIGTERM is sent only when the PID file names our own child. process.stop then waits for it and
  // kills it with SIGKILL if needed, and setting the port to 0 makes running() false.
  if (pid > 0 && pid == process.pid()) kill(pid, SIGTERM);
  process.stop();
  port_ = 0;
}
