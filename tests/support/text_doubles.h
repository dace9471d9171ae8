// Stand-ins for the text displays, for tests and fuzz targets that run without a window.
#pragma once

#include <string>

#include "display/text_output.h"
#include "net/redirect_display.h"

// Takes text and shows nothing.
class null_text_output : public text_output {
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

// Keeps the text it is given, colours left out.
class text_collector : public null_text_output {
 public:
  void display_socket_data(const char* data, int length) override { received.append(data, (size_t)length); }
  void output_text(const char* text) override { received += text; }
  std::string received;
};

// A redirection target whose text goes to the given output; the display's own calls do nothing.
class plain_redirect_display : public redirect_display {
 public:
  explicit plain_redirect_display(text_output& text) : text(text) {}
  text_output& output() override { return text; }
  void suspend_updates() override {}
  void resume_updates() override {}
  void clear_display() override {}
  int get_scroll_position() override { return 0; }
  void set_scroll_position(int) override {}
  void view_end() override {}
  void start_color_flash(const char*) override {}

 private:
  text_output& text;
};
