// What a window last showed of its back buffer, so that a repaint sends only the rows that
// changed: a trickle of text redraws one line, not the whole window.
#pragma once

#include <cstdint>
#include <vector>

#include "display/pixel_view.h"

class shown_image {
 public:
  struct rows {
    int first = 0;
    int end = 0;  // one past the last changed row; first == end when nothing changed
    bool empty() const { return first >= end; }
  };

  // The rows of `now` that differ from what was shown last (every row when nothing, or an
  // image of another size, was shown); `now` becomes what was shown.
  rows take_changes(const pixel_view& now);
  // The screen lost what was shown (the window was exposed or resized): everything counts as
  // changed next time.
  void forget() { width = height = 0; }

 private:
  bool row_equal(const pixel_view& now, int y) const;
  void keep_rows(const pixel_view& now, int first, int end);

  std::vector<uint8_t> copy;
  int width = 0;
  int height = 0;
};
