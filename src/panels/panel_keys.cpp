/*
 * Keeps chord bindings in the order they were made. bind refuses a chord that is already taken, so
 * press and name_of each find at most one binding for a chord: the first one made.
 */
#include "panels/panel_keys.h"

#include "util/debug_log.h"

bool panel_keys::bind(const char* name, key_chord chord, std::function<void()> action) {
  if (const char* taken = name_of(chord)) {
    debug_log("Key for %s refused: its chord is already bound to %s.\n", name, taken);
    return false;
  }
  bindings.push_back({name, chord, std::move(action)});
  return true;
}

bool panel_keys::press(const key_chord& chord) const {
  for (const binding& b : bindings)
    if (b.chord == chord) {
      b.action();
      return true;
    }
  return false;
}

const char* panel_keys::name_of(const key_chord& chord) const {
  for (const binding& b : bindings)
    if (b.chord == chord) return b.name.c_str();
  return nullptr;
}
