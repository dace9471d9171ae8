// The payload of "window_create": five lines (name, title, size, command, options), each but
// the last ended by a newline.
#pragma once

#include <string>

struct popup_definition {
  // Each line is read up to its newline, at most this many bytes.
  static constexpr int line_limit = 6000;
  // The button's label and the command sent on opening keep this many.
  static constexpr int name_limit = 400;
  static constexpr int command_limit = 400;

  std::string name;
  std::string title;
  int columns = 0;
  int rows = 0;
  std::string command;
  bool noscroll = false;
  bool nowrap = false;
  bool menuonly = false;
};

enum class popup_parse_result { ok, no_name, no_title, no_size, no_command };

// Fills `out` from the payload; anything but ok leaves it incomplete and nothing is to be made.
popup_parse_result parse_popup_definition(const char* data, int length, popup_definition& out);
// The log line for a failed parse ("Error in quor_popup_manager::create_window(), no name.\n").
const char* popup_parse_message(popup_parse_result result);
