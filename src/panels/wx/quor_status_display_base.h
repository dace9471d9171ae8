// Base of the status bar and the status display: a panel window with a border that can flash,
// drawn in the medium font.
#pragma once

#include <string>

#include "display/wx/quor_embedded_window.h"
#include "panels/panel.h"

class glyph_table;

class quor_status_display_base : public quor_embedded_window, public panel {
 public:
  quor_status_display_base(wxWindow* parent, const char* window_name);

  // Sides of the border (pixel_draw's frame flags); the frame sets all four.
  int border_mask = 0;

  // 16 steps of 200 ms, lit while the remaining count is odd.
  void start_flash();
  bool animation_callback(int elapsed_ms) override;

  const char* name() const override { return window_name; }
  void flash() override { start_flash(); }
  void hide() override { Hide(); }

 protected:
  // Drawn once at the next tick, however often asked before it.
  void redraw() { schedule_redraw(); }
  // Changes the tooltip only when its text changes (null: none).
  void show_tooltip(const char* text);
  // The glyphs of the 8-point teletype font both panels draw with.
  static const glyph_table& medium_font();

 private:
  const char* window_name;
  std::string tooltip_text;
};
