/*
 * Writes a bounded, escaped copy of received text for the debug log.
 */
#include "update/http_log_text.h"

#include <cstdio>

void http_log_excerpt(const char* text, char* out, int out_size) {
  if (!out || out_size <= 0) return;
  int used = 0;
  // Example: with out_size 160, room is 156. A byte such as 0x1b takes four characters ("\x1b"),
  // and any piece that would pass 156 is replaced by "...", so the text stays within 159
  // characters plus the terminator.
  const int room = out_size - 4;  // keeps space for "..." and the terminator
  for (const char* c = text ? text : ""; *c; c++) {
    unsigned char byte = (unsigned char)*c;
    int need = byte >= 32 && byte < 127 ? 1 : 4;
    if (used + need > room) {
      for (int i = 0; i < 3 && used < out_size - 1; i++) out[used++] = '.';
      break;
    }
    if (need == 1)
      out[used++] = (char)byte;
    else
      used += snprintf(out + used, (size_t)(out_size - used), "\\x%02x", byte);
  }
  out[used] = 0;
}
