// A function key's label over two lines: broken at a blank where it can be, shortened with "..."
// where it must (the key's tooltip then shows it whole).
#pragma once

#include <string>

#include "display/glyph_table.h"

struct fkey_label_lines {
  std::string line1;
  std::string line2;
  // Part of the label is not shown.
  bool cut = false;
};

// Splits the label for a key `width` pixels wide, measured in the label font.
fkey_label_lines split_fkey_label(const std::string& label, int width, const glyph_table& font);
