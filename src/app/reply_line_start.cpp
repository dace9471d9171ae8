/*
 * Puts one line break between the client's echo and a server reply that does not begin with one.
 * The scan state is kept in the object, so a colour sequence split across reads is still skipped.
 * The first byte after any leading ESC [ ... sequences decides, and the client's own text ends the
 * wait.
 */
#include "app/reply_line_start.h"

int reply_line_start::break_offset(const char* data, int length) {
  for (int i = 0; i < length && state != scan_state::idle; i++) {
    unsigned char byte = static_cast<unsigned char>(data[i]);
    switch (state) {
      case scan_state::waiting:
        if (byte == 0x1b) {
          state = scan_state::after_escape;
        } else {
          state = scan_state::idle;
          // Example: for "\x1b[1mHi" the scan passes ESC, '[', '1' and the final 'm', so the break
          // goes in at offset 4; a CR or LF there needs none.
          if (byte != '\n' && byte != '\r') return i;
        }
        break;
      case scan_state::after_escape:
        state = byte == '[' ? scan_state::in_sequence : scan_state::waiting;
        break;
      case scan_state::in_sequence:
        if (byte >= 0x40 && byte <= 0x7e) state = scan_state::waiting;
        break;
      case scan_state::idle:
        break;
    }
  }
  return -1;
}

void reply_line_start::display_socket_data(const char* data, int length) {
  if (state == scan_state::idle || length <= 0) {
    screen.display_socket_data(data, length);
    return;
  }
  int at = break_offset(data, length);
  if (at < 0) {
    screen.display_socket_data(data, length);
    return;
  }
  if (at > 0) screen.display_socket_data(data, at);
  screen.display_socket_data("\n", 1);
  screen.display_socket_data(data + at, length - at);
}

void reply_line_start::output_text(const char* text) {
  if (text && text[0]) state = scan_state::idle;
  screen.output_text(text);
}
