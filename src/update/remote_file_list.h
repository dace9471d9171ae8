// The server's file list: gzip- or zlib-compressed record lines, read while they arrive.
#pragma once

#include <zlib.h>

#include <utility>
#include <vector>

#include "update/file_list_line.h"
#include "update/file_list_line_splitter.h"

// Inflates compressed bytes as they come and reads the record lines out of them, holding one
// 64 KiB output area and one line at a time besides the records.
class remote_file_list_reader {
 public:
  remote_file_list_reader();
  ~remote_file_list_reader();
  remote_file_list_reader(const remote_file_list_reader&) = delete;
  remote_file_list_reader& operator=(const remote_file_list_reader&) = delete;

  // false (with a log line, records dropped) on a zlib failure, a malformed line or a list over
  // the limits; everything after that is refused too.
  bool feed(const char* data, int count);
  // true when the compressed stream ended properly; a list cut short is refused, since its last
  // line could be a cut name.
  bool finish();
  const std::vector<file_list_record>& records() const { return list; }
  std::vector<file_list_record> take_records() { return std::move(list); }

 private:
  static bool take_line(void* self, const char* line, int length);
  void fail();

  static const int output_size = 65536;
  z_stream stream = {};
  bool stream_open = false;
  bool stream_ended = false;
  bool failed = false;
  long long text_bytes = 0;
  file_list_line_splitter splitter;
  std::vector<file_list_record> list;
  char output[output_size];
};

typedef void (*list_progress_callback)(void* user, long long received, long long expected);

// Fetches the list at path from host:port (no TLS) and reads it into *records. Returns the number
// of records, or -1 when the download or the list failed.
int http_fetch_remote_manifest_data(const char* host, int port, const char* path,
                                    std::vector<file_list_record>* records, list_progress_callback progress,
                                    void* user);
