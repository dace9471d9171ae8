/*
 * Keeps the compass's lit and enabled state from "dirs" payloads and works out the button places.
 * apply_dirs takes the enable word and, when present, the exit mask, and reports a change only
 * when either differs.
 */
#include "panels/direction_buttons/direction_buttons_model.h"

#include "panels/dirs_payload.h"

namespace {

// Exit bits as the automap numbers them.
const direction_button_spec specs[direction_buttons_model::count] = {
    {"NW", "nwest", 128}, {"N", "north", 1},  {"NE", "neast", 2},  {"W", "west", 64},
    {"Out", "out", 0},    {"E", "east", 4},   {"SW", "swest", 32}, {"S", "south", 16},
    {"SE", "seast", 8},   {"Up", "up", 256},  {"Down", "down", 512},
};

enum { index_up = 9, index_down = 10 };

}  // namespace

direction_buttons_model::direction_buttons_model() {
  // Only Out, with exit bit 0, starts lit, and no mask can darken it.
  for (int i = 0; i < count; i++) lit[i] = specs[i].exit_bit == 0;
}

const direction_button_spec& direction_buttons_model::spec(int index) { return specs[index]; }

void direction_buttons_model::enable_all(bool on) { all_enabled = on; }

bool direction_buttons_model::apply_dirs(const char* data) {
  dirs_payload dirs = parse_dirs_payload(data, true);
  bool was_enabled = all_enabled;
  if (dirs.buttons == dirs_payload::enable) all_enabled = true;
  if (dirs.buttons == dirs_payload::disable) all_enabled = false;
  bool changed = was_enabled != all_enabled;
  if (!dirs.has_exits) return changed;
  for (int i = 0; i < count; i++) {
    // For a mask of 17 (1 + 16), N and S light along with Out, and every other button goes dark.
    bool on = specs[i].exit_bit == 0 || (dirs.exits & specs[i].exit_bit) != 0;
    if (lit[i] != on) changed = true;
    lit[i] = on;
  }
  return changed;
}

std::vector<button_place> direction_buttons_model::layout(int x, int y) {
  std::vector<button_place> places;
  // A 3 by 3 grid of 31-pixel squares 33 apart, 33 below y: 2*33+31 = 97 wide and 33+97 = 130
  // high, matching bar_width and bar_height. Down and Up share the top row, with Down at the left.
  for (int i = 0; i < 9; i++) places.push_back(button_place{i, x + (i % 3) * 33, y + 33 + (i / 3) * 33, 31, 31});
  places.push_back(button_place{index_up, x + 49, y, 48, 31});
  places.push_back(button_place{index_down, x, y, 48, 31});
  return places;
}
