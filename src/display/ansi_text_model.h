// What an ANSI text display does with text, without its window: the byte parser with its
// colour state, the record of coloured runs in arrival order (for replay and export),
// suspension, and the assembly of received lines.
#pragma once

#include <cstdint>
#include <functional>

#include <string>

#include "display/quor_rgb.h"
#include "display/run_record.h"
#include "display/text_scroll.h"
#include "display/text_store.h"

class quor_random;

class ansi_text_model {
 public:
  enum { collect_size = 256, line_limit = 5999 };
  enum { state_text = 1, state_escape = 2 };
  enum { attribute_normal = 0, attribute_blink = 2, attribute_bright = 4, attribute_dim = 8, attribute_reverse = 16 };

  ansi_text_model(text_store& store, text_scroll& scroll);
  virtual ~ansi_text_model() = default;
  ansi_text_model(const ansi_text_model&) = delete;
  ansi_text_model& operator=(const ansi_text_model&) = delete;

  void display_socket_data(const char* bytes, int length);
  void output_text(const char* text);
  virtual void output_text(const char* text, int length);
  // Sees every text the window shows, after the escape codes (the session log).
  std::function<void(const char* text, int length)> shown_text_tap;
  // A complete received line without its newline.
  virtual void line_received(const char* line) { (void)line; }
  bool has_partial_line() const { return line_length > 0; }
  void flush_partial_line();

  // One parameter (its digits read as hexadecimal nibbles: "31" is 0x31) with its final byte.
  void process_ansi_code(int value, int final_byte);
  // Every parameter of an SGR sequence in order (the values as process_ansi_code reads them,
  // decimals the same digits read as decimal numbers): 38;5;n and 38;2;r;g;b take the
  // nearest colour of the current palette; the 48 forms (backgrounds, which the display does
  // not draw per character) are read and skipped.
  void process_sgr(const int* values, const int* decimals, int count);
  void process_ansi_color();
  void set_colors(int a, int b);
  void reset_colors();
  void suspend_updates() { suspended = true; }
  // False (and a log line) when updates were not suspended.
  bool resume_updates();
  bool is_suspended() const { return suspended; }
  void rerender();
  void clear_display();
  void set_wrapping(bool on);
  // After a font change: the store has rewrapped; the colour is applied again.
  void reapply_color();
  // Reads and clears the flag that received text arrived since the last call.
  bool take_new_text();

  struct fill_figures {
    long characters;
  };
  // The stress fill: 100000 random lines straight into the store.
  fill_figures debug_fill(quor_random& random);

  // Ends the pending run so that the record holds everything received (the exports need it).
  void close_pending_run() {
    if (pending()) rerender_flush();
  }

  // The run record, oldest first; the pending run is not included until it is closed.
  struct render_record {
    const char* text;  // valid until the next call or change of the display
    int length;
    quor_rgb color;
    int attributes;
    int color_index;
  };
  size_t render_record_count() const { return records.size(); }
  render_record get_render_record(size_t n) const;
  static int render_record_size() { return run_record::run_size(); }
  // Recorded text that the store does not hold and the record keeps a copy of.
  uint32_t render_record_copied_bytes() const { return records.copied_bytes(); }

  int attributes() const { return attribute_flags; }
  int color_index() const { return index; }
  int parser_state() const { return state; }

 private:
  struct run_color {
    int attributes = 0;
    int index = 0;
    uint32_t rgb = 0;
  };

  void flush_collected(char* collected, int* count);
  void flush_full_collection(char* collected, int* count);
  void single_character_escape(int byte);
  void escape_byte(unsigned char b);
  // Reads a 38 or 48 form starting at `at`; returns how many parameters it took (0: not one).
  int extended_color(const int* decimal, int count, int at);
  void rerender_flush();
  void assemble_lines(const char* text, int length);
  void deliver_line();
  void push_colors_to_store(uint32_t rgb, int attributes);
  // Writes a run's text to the store as replay shows it, and records it again.
  void replay(const char* text, int length);
  // The store cut its oldest text: the record and the scroll position follow.
  void follow_store_cuts();
  bool pending() const { return records.open_run_has_text(); }
  render_record unpack(uint32_t meta, const char* text, int length) const;

  text_store& store;
  text_scroll& scroll;

  char line_buffer[line_limit + 1];
  int line_length = 0;
  bool new_text = false;
  int state = state_text;
  int bracket_seen = 0;
  // The parameters of the escape being read; those past the limit are dropped (reported once).
  enum { max_parameters = 16, decimal_limit = 99999 };
  int parameters[max_parameters];
  int decimal[max_parameters];
  int parameter_count = 0;
  bool too_many_reported = false;
  // A private marker ('<' to '?') or an intermediate byte: not a colour sequence.
  bool unusual_sequence = false;
  int attribute_flags = 0;
  int last_attributes = 0;
  int index = 0;
  int last_index = 0;
  bool suspended = false;

  // meta of a run: 0xRRGGBB, attribute code << 24, color index code << 27
  run_record records;
  mutable std::string record_scratch;
  run_color current;
  run_color newest;
};
