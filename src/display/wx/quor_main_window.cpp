/*
 * Adds three things to the ANSI display: a trigger that answers a map-rebuild line with two
 * commands, docked panels kept sorted by rank and placed after every resize, and a status bar
 * redraw forwarded to hold_changed.
 */
#include "display/wx/quor_main_window.h"

#include <algorithm>
#include <cstdlib>

#include "config/vconfig.h"
#include "display/glob_match.h"
#include "util/debug_log.h"

quor_main_window::quor_main_window(wxWindow* parent, const quor_font* font) : quor_ansi_display(parent, font, "") {
  textctrl->store.set_line_limit((uint32_t)VConfig::instance().get_scrollback_lines());
}

void quor_main_window::line_received(const char* line) {
  if (debug_level > 2 && game_text_tracing()) debug_log_requested("main text: %s\n", line);
  if (!is_map_rebuild_request(line) || !send_command) return;
  send_command("aset remap");
  send_command("imm in progress, please wait approximately two minutes for maps to be built and transfer");
}

void quor_main_window::resize_handler(bool changed) {
  bool wanted = VConfig::instance().get_mw_scrollbar_enable() != 0;
  // A scrollbar setting toggled since the last layout forces the base relayout even when the size
  // is unchanged.
  if (changed || wanted != scrollbar_shown) {
    scrollbar_shown = wanted;
    quor_ansi_display::resize_handler(true);
  }
  place_docked_panels();
}

void quor_main_window::add_docked_panel(docked_panel* docked) {
  // upper_bound puts a panel after every panel of equal rank, so equal ranks keep the order they
  // were added in.
  auto after = std::upper_bound(docked_panels.begin(), docked_panels.end(), docked,
                                [](docked_panel* a, docked_panel* b) { return a->docked_rank() < b->docked_rank(); });
  docked_panels.insert(after, docked);
}

void quor_main_window::place_docked_panels() {
  docked_column column;
  column.text_width = textctrl->GetClientSize().GetWidth();
  // The column is a fifth of the text width, for example 500 gives 100.
  column.width = column.text_width / 5;
  for (docked_panel* docked : docked_panels) docked->place_docked(column);
}

void quor_main_window::redraw_status_bar() {
  if (hold_changed) hold_changed();
}
