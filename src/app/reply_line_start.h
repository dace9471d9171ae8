// The main text as the coordinator hands it out: after the local echo (">look<" and its dash
// line end without a newline) the server's next text starts on a line of its own. The game's
// server begins its replies with a line break, so its screen is unchanged; a server that does
// not gets one line break from the client, placed after any colour codes that lead the reply.
#pragma once

#include "display/text_output.h"

class reply_line_start : public text_output {
 public:
  explicit reply_line_start(text_output& screen) : screen(screen) {}

  // The echo has just been written: the next server text must begin a new line.
  void echo_ended() {
    state = scan_state::waiting;
  }
  bool waiting_for_reply() const { return state != scan_state::idle; }

  void display_socket_data(const char* data, int length) override;
  // The client's own texts place their line breaks themselves; they end the wait.
  void output_text(const char* text) override;
  void set_colors(int attributes, int color) override { screen.set_colors(attributes, color); }
  void reset_colors() override { screen.reset_colors(); }
  void follow_end() override { screen.follow_end(); }
  void refresh() override { screen.refresh(); }
  bool has_partial_line() const override { return screen.has_partial_line(); }
  void flush_partial_line() override { screen.flush_partial_line(); }

 private:
  // Escape sequences (ESC [ ... final) can be split across reads: the scan keeps its place.
  enum class scan_state { idle, waiting, after_escape, in_sequence };
  // The offset where a line break goes in, -1 when none is needed in this run.
  int break_offset(const char* data, int length);

  text_output& screen;
  scan_state state = scan_state::idle;
};
