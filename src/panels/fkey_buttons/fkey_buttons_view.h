// What the function-key bar's controller asks of its eight keys.
#pragma once

#include <string>

#include "panels/button_bar_view.h"

class fkey_buttons_view : public button_bar_view {
 public:
  // The server's label, and whether it shows (from login to disconnect).
  virtual void set_label(int index, const std::string& label, bool shown) = 0;
};
