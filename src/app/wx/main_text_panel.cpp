/*
 * Adapts the frame's main text window to the panel and main-text-view interfaces: every method
 * forwards to the quor_main_window held by reference, to its scroll state or to its text control.
 */
#include "app/wx/main_text_panel.h"


#include "app/wx/app_globals.h"
#include "display/ansi_palette.h"
#include "display/wx/quor_main_window.h"
#include "panels/panel_names.h"

const char* main_text_panel::name() const { return panel_names::main_text; }

// The scrollbar follows its setting at the next forced resize; the colour scheme at once.
void main_text_panel::on_setting(setting_id id, int value) {
  // Only these two settings matter here; any other id is ignored.
  if (id == setting_id::mw_scrollbar_enable) display.force_resize();
  // Every text display takes new colours from the scheme; text already shown keeps its own.
  if (id == setting_id::font_colors_setting) set_ansi_scheme(value);
}

void main_text_panel::flash() { display.start_border_flash(); }

void main_text_panel::on_text_font() { display.set_font(text_font); }

void main_text_panel::place(int x, int y, int width, int height) {
  display.set_geometry(x, y, width, height);
  display.follow_end();
}

// Held means the scroll position no longer follows the newest line.
bool main_text_panel::is_held() { return !display.scroll.following; }
void main_text_panel::hold_view() { display.hold_view(); }
void main_text_panel::page_up() { display.scroll.page_up(); }
void main_text_panel::page_down() { display.scroll.page_down(); }
void main_text_panel::scroll_up(int lines) { display.scroll.scroll_up(lines); }
void main_text_panel::scroll_down(int lines) { display.scroll.scroll_down(lines); }
bool main_text_panel::has_selection() { return display.textctrl->pointer.selection.active; }
void main_text_panel::reset_selection() {
  // The search is ended before the text control's selection is reset.
  display.end_search();
  display.textctrl->reset_selection();
}
void main_text_panel::clear_display() { display.clear_display(); }
void main_text_panel::debug_fill() { display.debug_fill(); }
// suspend_updates and resume_updates are forwarded as they come, with no counting here.
void main_text_panel::suspend_updates() { display.suspend_updates(); }
void main_text_panel::resume_updates() { display.resume_updates(); }
int main_text_panel::get_scroll_position() { return display.get_scroll_position(); }
void main_text_panel::set_scroll_position(int position) { display.set_scroll_position(position); }
void main_text_panel::start_color_flash(const char* arguments) { display.textctrl->parse_colorflash(arguments); }
