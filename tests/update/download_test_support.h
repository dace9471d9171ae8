// Small helpers shared by the download tests.
#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "update/quor_http_downloader.h"

inline std::string file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline bool file_exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

inline void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// The body tools/test_http_server.py sends: byte i is (7 i + 3) mod 256.
inline std::string script_body(int count) {
  std::string s((size_t)count, 0);
  for (int i = 0; i < count; i++) s[(size_t)i] = (char)((i * 7 + 3) % 256);
  return s;
}

// Limits short enough for quick fault tests; the defaults have their own test.
inline download_time_limits quick_limits() {
  download_time_limits limits;
  limits.wait_step_ms = 200;
  limits.idle_ms = 600;
  limits.base_ms = 20000;
  limits.linger_ms = 300;
  return limits;
}

// Every progress report of one download.
struct progress_log {
  std::vector<std::pair<long long, long long>> reports;
  static void record(void* self, long long received, long long expected) {
    static_cast<progress_log*>(self)->reports.emplace_back(received, expected);
  }
};

// A data callback sink.
struct data_sink {
  std::string bytes;
  long long refuse_after = -1;  // refuses once this many bytes arrived
  std::vector<std::pair<long long, long long>> progress;
  static int take(void* self, const char* data, int count) {
    data_sink* s = static_cast<data_sink*>(self);
    s->bytes.append(data, (size_t)count);
    return s->refuse_after < 0 || (long long)s->bytes.size() < s->refuse_after;
  }
  static void record(void* self, long long received, long long expected) {
    static_cast<data_sink*>(self)->progress.emplace_back(received, expected);
  }
};
