/*
 * Main text window: it forwards traced lines to the debug log, answers a map rebuild request with
 * two commands, and places the docked automap and group display over the text's top right corner
 * after each resize.
 */
#include "display/quor_main_window.h"

#include <cstdlib>

#include "config/vconfig.h"
#include "display/glob_match.h"
#include "util/debug_log.h"

quor_main_window::quor_main_window(wxWindow* parent, const quor_font* font) : quor_ansi_display(parent, font, "") {}

void quor_main_window::line_received(const char* line) {
  if (debug_level > 2 && game_text_tracing()) debug_log_requested("main text: %s\n", line);
  // Nothing is sent when no command sender is set.
  if (!is_map_rebuild_request(line) || !send_command) return;
  send_command("aset remap");
  send_command("imm in progress, please wait approximately two minutes for maps to be built and transfer");
}

void quor_main_window::resize_handler(bool changed) {
  bool wanted = VConfig::instance().get_mw_scrollbar_enable() != 0;
  // The base resize runs for a real change and also when the scrollbar setting no longer matches
  // what is shown.
  if (changed || wanted != scrollbar_shown) {
    scrollbar_shown = wanted;
    quor_ansi_display::resize_handler(true);
  }
  // Placement runs on every call, since the docked panels follow the text's client size.
  place_docked_panels();
}

void quor_main_window::place_docked_panels() {
  wxSize text = textctrl->GetClientSize();
  // Without an automap the group display is a fifth of the text width, 10 pixels from the edges
  // and the top.
  int margin = 10, width = text.GetWidth() / 5, y = margin;
  if (automap_display) {
    wxSize map = automap_display->GetSize();
    width = map.GetWidth();
    // The docked automap sits in the text's top right corner, two cells from its edges; its
    // width (18 cells and 5 pixels) gives the cell size. The group display goes below it.
    if (automap_display->GetParent() == textctrl) {
      // For a map 185 pixels wide, (185 - 5) / 18 = 10 pixels per cell, so the margin is 20.
      margin = 2 * ((map.GetWidth() - 5) / 18);
      automap_display->SetSize(text.GetWidth() - map.GetWidth() - margin, margin, map.GetWidth(), map.GetHeight());
      // A hidden docked map leaves the group display at the top.
      if (automap_display->IsShown()) y = margin + map.GetHeight() + margin;
    }
  }
  if (group_display) group_display->place_docked(text.GetWidth() - width - margin, y, width);
}

void quor_main_window::redraw_status_bar() {
  if (hold_changed) hold_changed();
}
