// The compass of eleven movement buttons: their labels and commands, the "dirs" tag that turns
// them on and off and lights the room's exits, and their places.
#pragma once

#include <vector>

#include "panels/button_place.h"

struct direction_button_spec {
  const char* label;
  const char* command;
  int exit_bit;  // in the exit mask; 0 for "Out", which is always lit
};

class direction_buttons_model {
 public:
  enum { count = 11, bar_width = 97, bar_height = 130 };

  direction_buttons_model();
  // NW N NE W Out E SW S SE Up Down.
  static const direction_button_spec& spec(int index);

  // The "dirs" payload; true when a button changed.
  bool apply_dirs(const char* data);
  void enable_all(bool on);
  bool enabled() const { return all_enabled; }
  bool highlighted(int index) const { return lit[index]; }

  static std::vector<button_place> layout(int x, int y);

 private:
  bool all_enabled = false;
  bool lit[count];
};
