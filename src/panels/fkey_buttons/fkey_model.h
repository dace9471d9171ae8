// The function keys F1-F8 as the server labels them ("bf1".."bf8"), and where they go.
#pragma once

#include <string>
#include <vector>

#include "panels/button_place.h"

struct fkey_button {
  std::string label;
  bool label_shown = false;
};

class fkey_model {
 public:
  enum { count = 8, text_max = 400, bar_height = 46 };

  // A "bf" tag: `name` is the whole tag name. True when a key's label changed. Keys 9 to 12
  // are ignored silently, higher numbers with a warning.
  bool setup_button(const char* name, const char* data);
  // From login to disconnect the labels show.
  void set_label_shown(bool on);
  const fkey_button& key(int index) const { return keys[index]; }

  // The key's name ("F1") and the command it sends ("f01").
  static std::string key_name(int index);
  static std::string key_command(int index);
  // Squares of the bar's height less 5, three pixels apart.
  static std::vector<button_place> layout(int x, int y, int height);
  // The width eight keys take in a bar of that height.
  static int width_for_height(int height) { return 8 * height - 10; }

 private:
  fkey_button keys[count];
};
