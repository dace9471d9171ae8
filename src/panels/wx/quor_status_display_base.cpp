/*
 * Shared window behaviour for the status panels: a border flash run by the animation state, a
 * tooltip touched only when its text changes, and the medium font's glyphs with an empty fallback.
 */
#include "panels/wx/quor_status_display_base.h"
#include "app/wx/toolkit_text.h"

#include "app/wx/app_globals.h"
#include "display/wx/quor_font.h"
#include "panels/status_border.h"

quor_status_display_base::quor_status_display_base(wxWindow* parent, const char* window_name)
    : quor_embedded_window(parent, wxID_ANY, wxDefaultPosition, wxSize(20, 20), 0, window_name) {}

void quor_status_display_base::start_flash() {
  animation_state.reset(status_border::flash_steps, status_border::flash_step_ms);
  start_animation(this);
  // Redrawn at once only if the reset changed the lit state; the later steps come through
  // animation_callback.
  if (animation_state.changed()) redraw();
}

bool quor_status_display_base::animation_callback(int elapsed_ms) {
  animation_state.advance(elapsed_ms);
  if (animation_state.changed()) redraw();
  return animation_state.active();
}

void quor_status_display_base::show_tooltip(const char* text) {
  // Null and empty compare the same, so going from no tooltip to an empty text changes nothing.
  std::string wanted = text ? text : "";
  if (wanted == tooltip_text) return;
  tooltip_text = wanted;
  if (text)
    SetToolTip(toolkit_string(text));
  else
    UnsetToolTip();
}

const glyph_table& quor_status_display_base::medium_font() {
  // Made at start-up before any panel; without it the panels draw their bars and no text.
  static const glyph_table no_glyphs;
  return large_button_font ? large_button_font->glyphs() : no_glyphs;
}
