/*
 * Keeps pending outgoing bytes in one fixed array. Appends copy to the end, cut to the free space,
 * and consume shifts what remains to the front after a write.
 */
#include "net/outgoing_buffer.h"

#include <cstring>

#include "util/debug_log.h"

void quor_outgoing_buffer::append_outgoing_string(const char* text) {
  if (!text) return;
  append_bytes(text, (int)strlen(text));
}

void quor_outgoing_buffer::append_bytes(const char* data, int length) {
  if (!data || length < 0) return;
  int free_space = capacity - used;
  if (length >= free_space) {
    if (debug_level > 1) debug_log("Error in append_outgoing_string() - not enough space in outgoing buffer?\n");
    // Example: with 9990 bytes used, an append of 20 keeps 10 and fills the buffer.
    length = free_space;
  }
  memcpy(bytes + used, data, (size_t)length);
  used += length;
}

void quor_outgoing_buffer::send_line(const char* text) {
  append_outgoing_string(text);
  // The newline is a separate append, so a text that fills the buffer loses it.
  append_outgoing_string("\n");
}

void quor_outgoing_buffer::consume(int count) {
  if (count <= 0) return;
  if (count >= used) {
    used = 0;
    return;
  }
  // Example: 10 bytes used, consume(4) moves the last 6 to the front.
  memmove(bytes, bytes + count, (size_t)(used - count));
  used -= count;
}
