// Reports malformed framing in the game server's stream: each kind of fault once per
// connection, with its byte position, and counts the rest, so that however the server
// misbehaves its faults add a few lines to the debug log, never a line per fault. Names from
// the stream appear with their control bytes shown as '?'; the stream's text never appears.
#pragma once

#include <cstdint>

class stream_fault_log {
 public:
  enum kind : int {
    stray_semicolon,
    double_start,
    double_end,
    end_without_start,
    end_mismatch,
    start_name_long,
    end_name_long,
    bare_name_long,
    data_long,
    subnegotiation_long,
    subnegotiation_unended,
    kind_count,
  };

  // A fault of this kind at byte `position` of the connection. The format takes the given
  // names (%s), already made printable; only the first fault of a kind is written.
  void report(kind k, int64_t position, const char* format, const char* name = "", const char* other = "");
  // The connection ended or a new one starts: logs how many faults were only counted, then
  // starts counting afresh.
  void connection_boundary(int64_t bytes_seen);
  int64_t count(kind k) const { return counts[k]; }

 private:
  int64_t counts[kind_count] = {};
};
