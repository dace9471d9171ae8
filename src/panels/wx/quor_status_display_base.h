// Base of the status bar's and the status display's windows: a window with a border that can
// flash, drawn in the medium font. Their controllers are the panels.
#pragma once

#include <string>

#include "display/wx/quor_embedded_window.h"

class glyph_table;

class quor_status_display_base : public quor_embedded_window {
 public:
  quor_status_display_base(wxWindow* parent, const char* window_name);

  // Sides of the border (pixel_draw's frame flags); placed by the frame, it draws all four.
  int border_mask = 0;

  // 16 steps of 200 ms, lit while the remaining count is odd.
  void start_flash();
  bool animation_callback(int elapsed_ms) override;

 protected:
  // Drawn once at the next tick, however often asked before it.
  void redraw() { schedule_redraw(); }
  // Changes the tooltip only when its text changes (null: none).
  void show_tooltip(const char* text);
  // The glyphs of the 8-point teletype font both panels draw with.
  static const glyph_table& medium_font();

 private:
  std::string tooltip_text;
};
