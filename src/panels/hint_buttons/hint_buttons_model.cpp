/*
 * Parses the server's "b" tags into the twelve hint buttons and lays the enabled ones out as a
 * column. setup_button checks the number and splits the payload at its first newline into label
 * and command, each cut to text_max characters, then passes them to set. The defaults and
 * clear_all use set as well, so a button is enabled only when it has a command.
 */
#include "panels/hint_buttons/hint_buttons_model.h"

#include <cstdlib>
#include <cstring>

#include "util/debug_log.h"
#include "util/utf8_text.h"

namespace {

std::string cut(const char* text, size_t length) {
  return std::string(text, utf8_prefix_of_characters(std::string_view(text, length), hint_buttons_model::text_max));
}

}  // namespace

bool hint_buttons_model::setup_button(const char* name, const char* data) {
  const char* digits = name + 1;
  const char* after = digits;
  while (*after >= '0' && *after <= '9') after++;
  // Long digit runs must not overflow: anything above 12 is bogus alike.
  int number = after - digits > 9 ? 999999999 : atoi(digits);
  if (number < 1) return false;
  if (number > count) {
    if (debug_level > 1)
      debug_log("Warning in quor_hint_buttons::setup_button(), requested button number %d is bogus.  Ignoring.\n",
                number);
    return false;
  }
  if (*after == 't') return false;
  const char* newline = strchr(data, '\n');
  // "North\nn" gives the label "North" and the command "n". A payload with no newline, or nothing
  // after it, empties the button.
  if (newline && newline[1])
    set(number - 1, cut(data, (size_t)(newline - data)), cut(newline + 1, strlen(newline + 1)));
  else
    set(number - 1, "", "");
  return true;
}

void hint_buttons_model::set(int index, const std::string& label, const std::string& command) {
  hint_button& b = buttons[index];
  // A label without a command is dropped, so a disabled button shows no text.
  b.label = command.empty() ? std::string() : label;
  b.command = command;
  b.enabled = !command.empty();
  b.highlighted = !command.empty();
}

void hint_buttons_model::clear_all() {
  for (int i = 0; i < count; i++) set(i, "", "");
}

void hint_buttons_model::set_disconnected_defaults() {
  clear_all();
  set(0, "Connect", "connect");
  set(count - 1, "Quit", "quit");
}

std::vector<button_place> hint_buttons_model::layout(int x, int y) const {
  std::vector<button_place> places;
  int cursor = y;
  bool previous_shown = false;
  for (int i = 0; i < count; i++) {
    if (!buttons[i].enabled) {
      previous_shown = false;
      continue;
    }
    // With buttons 1, 2 and 4 enabled and y = 0, they land at 16, 49 and 98. Button 3's gap adds
    // 16 before button 4.
    if (!previous_shown) cursor += gap;
    places.push_back(button_place{i, x, cursor, width, height});
    cursor += step;
    previous_shown = true;
  }
  return places;
}
