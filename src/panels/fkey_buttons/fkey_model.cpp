/*
 * Stores the eight keys' labels from "bf" tags and works out each key's name, command and place in
 * the bar.
 */
#include "panels/fkey_buttons/fkey_model.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "util/debug_log.h"
#include "util/utf8_text.h"

bool fkey_model::setup_button(const char* name, const char* data) {
  const char* digits = name + 2;
  const char* after = digits;
  while (*after >= '0' && *after <= '9') after++;
  // More than nine digits become 999999999 instead of overflowing atoi, and so reach the warning
  // below.
  int number = after - digits > 9 ? 999999999 : atoi(digits);
  if (number < 1) return false;
  if (number > 12) {
    if (debug_level > 1)
      debug_log("Warning in quor_fkey_manager::setup_button(), requested button number %d is bogus.  Ignoring.\n",
                number);
    return false;
  }
  // Numbers 9 to 12 are dropped without a warning.
  if (number > count) return false;
  while (*data == '\n') data++;
  const char* end = strchr(data, '\n');
  // Only the first line of the data, after any leading newlines, becomes the label.
  size_t length = end ? (size_t)(end - data) : strlen(data);
  fkey_button& k = keys[number - 1];
  k.label.assign(data, utf8_prefix_of_characters(std::string_view(data, length), (size_t)text_max));
  // An empty label is marked not shown until set_label_shown sets every key.
  k.label_shown = !k.label.empty();
  return true;
}

void fkey_model::set_label_shown(bool on) {
  for (fkey_button& k : keys) k.label_shown = on;
}

std::string fkey_model::key_name(int index) { return "F" + std::to_string(index + 1); }

std::string fkey_model::key_command(int index) {
  char text[16];
  snprintf(text, sizeof text, "f%02d", index + 1);
  return text;
}

std::vector<button_place> fkey_model::layout(int x, int y, int height) {
  int side = std::max(height - 5, 1);
  std::vector<button_place> places;
  // With height 46 each key is 41 pixels square and key i sits at x+3+44*i, so the eighth key ends
  // at x+352.
  for (int i = 0; i < count; i++) places.push_back(button_place{i, x + 3 + i * (side + 3), y + 3, side, side});
  return places;
}
