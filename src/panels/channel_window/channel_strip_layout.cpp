/*
 * Turns the strip's area and the tab label's size into rectangles: tabs along the top, a square
 * paging button at the right end, and the page filling the rest below.
 */
#include "panels/channel_window/channel_strip_layout.h"

#include <algorithm>

channel_strip_layout lay_out_channel_strip(int x, int y, int width, int height, int text_width, int text_height,
                                           int tabs) {
  channel_strip_layout l;
  l.left = x;
  l.top = y;
  l.tab_height = text_height + 4;
  // Example: width 400 and text_height 12 give row 383 and a paging button at x+385. With 4 tabs,
  // each is min(93, text_width+12) wide.
  int row = std::max(width - text_height - 5, 1);
  // Two pixels below the strip's top edge, wherever the frame puts the strip.
  l.paging_button = {x + row + 2, y + 2, text_height, text_height};
  // An empty set is laid out as one tab, so the division never uses zero.
  int n = std::max(tabs, 1);
  l.tab_width = std::min(row / n - 2, text_width + text_height);
  l.page = {x, y + l.tab_height + 1, width, height - l.tab_height - 1};
  return l;
}

strip_rect channel_strip_layout::tab(int n) const {
  return {left + 1 + n * (tab_width + 2), top + 1, tab_width, tab_height};
}

strip_rect channel_strip_layout::inner_paging_button() const {
  return {tab_width - tab_height + 2, 3, tab_height - 3, tab_height - 3};
}
