// Finding a text in a window's scrollback, backwards from the newest line, one match at a time.
#pragma once

#include <string>

#include "display/text_pointer.h"

class text_store;

struct text_match {
  int line = 0;
  int offset = 0;
  int length = 0;
};

// Reads the store only through line_count() and get_line(). A match
// lies within one display line (text wrapped across two lines is not found), compared without
// regard to ASCII case.
class scrollback_search {
 public:
  // A new text: the next find starts again at the bottom.
  void start(const std::string& text);
  // The match before the last one found (the last one in the store the first time), in the
  // same line or any line above. False when there is none: the search stays where it was.
  bool find_previous(text_store& store, text_match* match);
  void end();
  bool is_active() const { return active; }
  const std::string& text() const { return typed; }

 private:
  std::string typed;
  std::string needle;  // folded to lower case
  bool active = false;
  bool found_one = false;
  text_position last;  // the last match's start
};
