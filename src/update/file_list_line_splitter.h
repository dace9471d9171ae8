// Splits a byte stream into lines at line feeds, holding at most one line of the list limit; a
// longer line is handed on as file_list_line_limit + 1 bytes, which the line reader calls too long.
#pragma once

#include "update/file_list_line.h"

class file_list_line_splitter {
 public:
  // Returns false to stop: feed() then returns false at once.
  typedef bool (*line_sink)(void* user, const char* line, int length);

  file_list_line_splitter(line_sink sink, void* user) : sink(sink), user(user) {}
  bool feed(const char* data, int count);
  // Hands on a last line that had no line feed.
  bool finish();
  void reset() { used = 0; }

 private:
  line_sink sink;
  void* user;
  char line[file_list_line_limit + 1];
  int used = 0;
};
