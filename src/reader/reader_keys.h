// The screen-reader mode's keys, in the command line and in the text view: F6 moves into the
// text view, Alt+1 to Alt+0 speak the newest to the tenth newest line, Alt+S the status
// figures, Alt+X the room's exits, Alt+C the channel messages (newest first, one further back
// each press), Alt+Q stops speech. None of them is taken outside the mode.
#pragma once

#include "app/command_keys.h"

struct reader_action {
  enum kind_t { none, focus_view, speak_line, speak_status, speak_exits, stop_speech, speak_channel };
  kind_t kind = none;
  // For speak_line: 1 the newest line, 10 the tenth newest.
  int number = 0;
};

reader_action reader_key_action(const input_key& key);
