/*
 * feed copies bytes into a fixed buffer up to each line feed and hands the line, without the feed,
 * to the sink. A part line stays in the buffer across calls until the next line feed or finish.
 */
#include "update/file_list_line_splitter.h"

#include <cstring>

bool file_list_line_splitter::feed(const char* data, int count) {
  while (count > 0) {
    const char* end = (const char*)memchr(data, '\n', (size_t)count);
    int piece = end ? (int)(end - data) : count;
    int room = (int)sizeof line - used;
    // Bytes beyond the buffer's room are dropped, but the whole piece is still consumed, so a long
    // line arrives as exactly the limit + 1 bytes.
    int kept = piece < room ? piece : room;
    memcpy(line + used, data, (size_t)kept);
    used += kept;
    if (!end) return true;
    int length = used;
    used = 0;
    if (!sink(user, line, length)) return false;
    data += piece + 1;
    count -= piece + 1;
  }
  return true;
}

bool file_list_line_splitter::finish() {
  if (used == 0) return true;
  int length = used;
  used = 0;
  return sink(user, line, length);
}
