// The server's file list: gzip- or zlib-compressed record lines, read while they arrive.
#pragma once

#include <zlib.h>

#include <utility>
#include <vector>

#include "update/file_list_line.h"
#include "update/file_list_line_splitter.h"
#include "update/quor_http_downloader.h"

// What reading one list may cost. A real list inflates to a few hundred kilobytes; a small
// compressed file can stand for gigabytes of blank lines.
struct file_list_inflate_limits {
  long long max_inflated_bytes = 32 * 1024 * 1024;
  // Processor time of the reading thread from the first compressed byte on.
  int max_cpu_ms = 10000;
};

// Inflates compressed bytes as they come and reads the record lines out of them, holding one
// 64 KiB output area and one line at a time besides the records.
class remote_file_list_reader {
 public:
  explicit remote_file_list_reader(const file_list_inflate_limits& limits = file_list_inflate_limits());
  ~remote_file_list_reader();
  remote_file_list_reader(const remote_file_list_reader&) = delete;
  remote_file_list_reader& operator=(const remote_file_list_reader&) = delete;

  // false (with a log line, records dropped) on a zlib failure, a malformed line, a list over
  // the record limits or one that inflates past the inflate limits; everything after that is
  // refused too.
  bool feed(const char* data, int count);
  // true when the compressed stream ended properly; a list cut short is refused, since its last
  // line could be a cut name.
  bool finish();
  const std::vector<file_list_record>& records() const { return list; }
  std::vector<file_list_record> take_records() { return std::move(list); }
  long long inflated_bytes() const { return inflated; }

 private:
  static bool take_line(void* self, const char* line, int length);
  void fail();
  bool within_limits();

  static const int output_size = 65536;
  z_stream stream = {};
  bool stream_open = false;
  bool stream_ended = false;
  bool failed = false;
  long long text_bytes = 0;
  file_list_inflate_limits limits;
  long long inflated = 0;
  long long cpu_started_ns = -1;  // this thread's processor time at the first compressed byte
  file_list_line_splitter splitter;
  std::vector<file_list_record> list;
  char output[output_size];
};

typedef void (*list_progress_callback)(void* user, long long received, long long expected);

// Fetches the list at path from host:port (no TLS) and reads it into *records. Returns the number
// of records, or -1 when the download or the list failed.
int http_fetch_remote_manifest_data(const char* host, int port, const char* path,
                                    std::vector<file_list_record>* records, list_progress_callback progress,
                                    void* user, const download_time_limits& transfer = download_time_limits(),
                                    const file_list_inflate_limits& inflate = file_list_inflate_limits(),
                                    std::function<bool()> stop = nullptr);
