// A text display as output redirection drives it ("divert", "append" and their undos).
#pragma once

#include "display/wx/quor_ansi_display.h"
#include "net/redirect_display.h"

// Forwards each redirect_display call to the wrapped quor_ansi_display. view_end maps to
// follow_end, and colour flash arguments go to the display's textctrl parser.
class ansi_display_redirect : public redirect_display {
 public:
  explicit ansi_display_redirect(quor_ansi_display& display) : display(display) {}
  text_output& output() override { return display; }
  void suspend_updates() override { display.suspend_updates(); }
  void resume_updates() override { display.resume_updates(); }
  void clear_display() override { display.clear_display(); }
  int get_scroll_position() override { return display.get_scroll_position(); }
  void set_scroll_position(int position) override { display.set_scroll_position(position); }
  void view_end() override { display.follow_end(); }
  void start_color_flash(const char* arguments) override { display.textctrl->parse_colorflash(arguments); }

 private:
  // Held by reference, so the display must outlive this object.
  quor_ansi_display& display;
};
