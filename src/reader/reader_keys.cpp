#include "reader/reader_keys.h"

// Unmodified F6 first, then only plain Alt: digits without Shift, or S, X, Q and C by their
// upper-case codes; anything else gives none.
reader_action reader_key_action(const input_key& key) {
  reader_action action;
  if (key.code == key_f1 + 5 && !key.ctrl && !key.alt && !key.shift && !key.meta) {
    action.kind = reader_action::focus_view;
    return action;
  }
  // Alt alone: Ctrl+Alt and AltGr combinations type characters on some keyboards.
  if (!key.alt || key.ctrl || key.meta) return action;
  if (key.code >= '0' && key.code <= '9' && !key.shift) {
    action.kind = reader_action::speak_line;
    action.number = key.code == '0' ? 10 : key.code - '0';
    return action;
  }
  switch (key.code) {
    case 'S': action.kind = reader_action::speak_status; break;
    case 'X': action.kind = reader_action::speak_exits; break;
    case 'Q': action.kind = reader_action::stop_speech; break;
    case 'C': action.kind = reader_action::speak_channel; break;
    default: break;
  }
  return action;
}
