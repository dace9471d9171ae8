/*
 * Counts faults by kind for each connection and writes only the first of each kind to the debug
 * log. At a connection boundary it sums the rest into one line and zeroes the counts. kind_names
 * is indexed by kind, so it must follow the enum's order.
 */
#include "net/stream_fault_log.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "util/debug_log.h"

namespace {

const char* const kind_names[stream_fault_log::kind_count] = {
    "stray semicolons",       "double start tags",     "double end tags",
    "end tags without start", "mismatched end tags",   "overlong start tag names",
    "overlong end tag names", "overlong bare tag names", "overlong tag data",
    "overlong subnegotiations", "unended subnegotiations",
};

// Bytes a terminal or an editor could take for commands are shown as '?'.
std::string printable(const char* name) {
  // A null name shows as empty. Each byte outside space to '~' is replaced in place.
  std::string shown = name ? name : "";
  for (char& c : shown)
    if ((unsigned char)c < 32 || (unsigned char)c > 126) c = '?';
  return shown;
}

}  // namespace

void stream_fault_log::report(kind k, int64_t position, const char* format, const char* name, const char* other) {
  // The post-increment lets only a count that was 0 go on. Faults are counted even when logging is
  // off.
  if (counts[k]++ > 0 || debug_level <= 1) return;
  char text[400];
  // Both names are always passed. A format that uses fewer %s simply ignores the rest.
  snprintf(text, sizeof text, format, printable(name).c_str(), printable(other).c_str());
  size_t length = strlen(text);
  // The format's trailing newline is dropped, so the byte position follows on the same line.
  if (length > 0 && text[length - 1] == '\n') text[--length] = 0;
  debug_log("%s  (byte %lld of this connection; later ones are only counted)\n", text, (long long)position);
}

void stream_fault_log::connection_boundary(int64_t bytes_seen) {
  std::string counted;
  for (int k = 0; k < kind_count; k++) {
    if (counts[k] > 1) {
      if (!counted.empty()) counted += ", ";
      // Only faults beyond the first logged one are summed here; a count of 4 gives "3 more stray
      // semicolons".
      counted += std::to_string(counts[k] - 1) + " more " + kind_names[k];
    }
    counts[k] = 0;
  }
  if (!counted.empty() && debug_level > 1)
    debug_log("quor_mw::process_socket_data() - the connection sent %lld bytes with %s (not shown).\n",
              (long long)bytes_seen, counted.c_str());
}
