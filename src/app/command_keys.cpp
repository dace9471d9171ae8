/*
 * Turns raw input keys into client text: keypad keys into walking commands, function keys into
 * alias names, shifted symbols back into their keys, and typed wide text into UTF-8 cut at
 * typed_text_limit.
 */
#include "app/command_keys.h"

#include <cstdio>

#include "util/utf8_text.h"

const char* keypad_command(int code) {
  switch (code) {
    case key_kp_home: return "northwest";
    case key_kp_up: return "north";
    case key_kp_page_up: return "northeast";
    case key_kp_left: return "west";
    case key_kp_begin:
    case key_clear: return "scan -vc";
    case key_kp_right: return "east";
    case key_kp_end: return "southwest";
    case key_kp_down: return "south";
    case key_kp_page_down: return "southeast";
    case key_kp_add: return "up";
    case key_kp_subtract: return "down";
    default: return nullptr;
  }
}

std::string function_key_alias(const input_key& key) {
  if (key.code < key_f1 || key.code > key_f12) return "";
  const char* prefix = "";
  // Ctrl or Meta win over Shift, and Alt alone gives no alias: Shift+F5 gives "sf05",
  // Ctrl+Shift+F12 gives "cf12".
  if (key.ctrl || key.meta)
    prefix = "c";
  else if (key.alt)
    return "";
  else if (key.shift)
    prefix = "s";
  char name[16];
  snprintf(name, sizeof name, "%sf%02d", prefix, key.code - key_f1 + 1);
  return name;
}

int unshifted_key(int code) {
  // The two strings pair by index: '!' maps to '1', '{' to '[', '_' to '-'.
  static const char shifted[] = "!@#$%^&*(){}|_";
  static const char plain[] = "1234567890[]\\-";
  for (int i = 0; shifted[i]; i++)
    if (code == shifted[i]) return plain[i];
  return code;
}

std::string convert_typed_text(const std::wstring& text) {
  std::string converted;
  for (wchar_t c : text) {
    uint32_t cp = (uint32_t)c;
    bool control = cp < 32 || cp == 127 || (cp >= 0x80 && cp < 0xa0);
    bool kept = !control || c == L'\t' || c == L'\n' || c == L'\r';
    std::string one;
    // Surrogate halves and values past 0x10ffff also become '.', so only valid code points are
    // encoded.
    if (!kept || (cp >= 0xd800 && cp <= 0xdfff) || cp > 0x10ffff)
      one = ".";
    else
      append_utf8(cp, one);
    // Whole characters only.
    if (converted.size() + one.size() > (size_t)typed_text_limit) break;
    converted += one;
  }
  return converted;
}
