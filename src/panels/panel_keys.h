// The command line's Ctrl keys that act on one panel. The panel binds them under a name of its own
// when it joins the frame, so the command line names no panel; it offers each Ctrl key here
// before its own table.
#pragma once

#include <functional>
#include <string>
#include <vector>

// A Ctrl key as the command line sees it: the unshifted key ('2' for Ctrl+Shift+2, '=' and the
// keypad's plus read as '+', the keypad's minus and '_' as '-'; letters upper case).
struct key_chord {
  int code = 0;
  bool shift = false;
  bool operator==(const key_chord& other) const { return code == other.code && shift == other.shift; }
};

class panel_keys {
 public:
  // A second binding of the same chord is refused (false) and logged: the first one keeps it.
  bool bind(const char* name, key_chord chord, std::function<void()> action);
  // Runs the action bound to the chord; false when none is.
  bool press(const key_chord& chord) const;
  // The name the chord is bound under, or null.
  const char* name_of(const key_chord& chord) const;
  // The panels are going: their actions may no longer run.
  void clear() { bindings.clear(); }

 private:
  struct binding {
    std::string name;
    key_chord chord;
    std::function<void()> action;
  };
  std::vector<binding> bindings;
};
