// The column of twelve hint buttons the server labels and fills with commands: the "b1".."b12"
// and "bclear" tags, the "Connect" and "Quit" defaults, and where the enabled ones go.
#pragma once

#include <string>
#include <vector>

#include "panels/button_place.h"

struct hint_button {
  std::string label;
  std::string command;  // empty: none
  bool enabled = false;
  bool highlighted = true;
};

class hint_buttons_model {
 public:
  enum { count = 12, width = 97, height = 26, step = 33, gap = 16, text_max = 400 };

  // A "b" tag: `name` is the whole tag name, `data` its payload. True when a button changed
  // (the bar is laid out again); bad numbers are logged, "b3t" is ignored.
  bool setup_button(const char* name, const char* data);
  // "bclear", and every new connection.
  void clear_all();
  // While disconnected: "Connect" on top, "Quit" at the bottom.
  void set_disconnected_defaults();
  // Enabled hints from the top of the rectangle at (x, y); a gap opens before every run.
  std::vector<button_place> layout(int x, int y) const;

  const hint_button& button(int index) const { return buttons[index]; }

 private:
  void set(int index, const std::string& label, const std::string& command);

  hint_button buttons[count];
};
