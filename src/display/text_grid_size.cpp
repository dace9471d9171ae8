#include "display/text_grid_size.h"

#include "display/text_store.h"

bool text_grid_size(const text_store& store, int* columns, int* lines) {
  // 'x' is a typical lower-case width in proportional fonts; every glyph has it in fixed ones.
  int width = store.char_widths()[(unsigned char)'x'];
  int height = store.line_height();
  if (width <= 0 || height <= 0) return false;
  int c = store.window_width() / width, l = store.window_height() / height;
  if (c < 1 || l < 1) return false;
  *columns = c;
  *lines = l;
  return true;
}
