// Text outputs and fonts without a display, for the drivers.
#pragma once

#include "display/glyph_table.h"
#include "net/redirect_display.h"
#include "display/text_output.h"

class null_output : public text_output {
 public:
  void display_socket_data(const char*, int) override {}
  void output_text(const char*) override {}
  void set_colors(int, int) override {}
  void reset_colors() override {}
  void follow_end() override {}
  void refresh() override {}
  bool has_partial_line() const override { return false; }
  void flush_partial_line() override {}
};

class null_display : public redirect_display {
 public:
  text_output& output() override { return out; }
  void suspend_updates() override {}
  void resume_updates() override {}
  void clear_display() override {}
  int get_scroll_position() override { return 0; }
  void set_scroll_position(int) override {}
  void view_end() override {}
  void start_color_flash(const char*) override {}
  null_output out;
};

// Every printable byte a block of one size, with a coverage that varies by byte.
glyph_table block_font(int width, int height, int shade_step);

// Glyphs of three widths, so label fitting and splitting meet uneven text.
glyph_table mixed_font();
