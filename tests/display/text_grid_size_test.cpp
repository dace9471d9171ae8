// The main text's size in characters for a MUD server's window-size report.
#include "display/text_grid_size.h"

#include <gtest/gtest.h>

#include "display/text_store.h"

namespace {

TEST(text_grid_size, width_in_typical_characters_height_in_lines_never_zero) {
  struct row {
    int x_width;  // of 'x'; the other glyphs are 11 pixels wide (a proportional font)
    int line_height;
    int window_width, window_height;
    bool known;
    int columns, lines;
  } rows[] = {
      {8, 16, 800, 480, true, 100, 30},
      {7, 15, 806, 479, true, 115, 31},
      {8, 16, 7, 480, false, 0, 0},   // narrower than one character
      {8, 16, 800, 15, false, 0, 0},  // lower than one line
      {0, 16, 800, 480, false, 0, 0}, // no font yet
      {8, 0, 800, 480, false, 0, 0},
  };
  for (const row& r : rows) {
    text_store store;
    int widths[256];
    for (int& w : widths) w = 11;
    widths[(unsigned char)'x'] = r.x_width;
    store.set_char_widths(widths, r.line_height);
    store.set_window_size(r.window_width, r.window_height);
    int columns = 0, lines = 0;
    EXPECT_EQ(text_grid_size(store, &columns, &lines), r.known) << r.window_width << "x" << r.window_height;
    if (!r.known) continue;
    EXPECT_EQ(columns, r.columns);
    EXPECT_EQ(lines, r.lines);
  }
}

}  // namespace
