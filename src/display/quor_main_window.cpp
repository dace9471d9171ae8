#include "display/quor_main_window.h"

#include <cstdlib>

#include "config/vconfig.h"
#include "display/glob_match.h"
#include "util/debug_log.h"

quor_main_window::quor_main_window(wxWindow* parent, const quor_font* font) : quor_ansi_display(parent, font, "") {}

void quor_main_window::line_received(const char* line) {
  if (debug_level > 2 && game_text_tracing()) debug_log_requested("main text: %s\n", line);
  if (!is_map_rebuild_request(line) || !send_command) return;
  send_command("aset remap");
  send_command("imm in progress, please wait approximately two minutes for maps to be built and transfer");
}

void quor_main_window::resize_handler(bool changed) {
  bool wanted = VConfig::instance().get_mw_scrollbar_enable() != 0;
  if (changed || wanted != scrollbar_shown) {
    scrollbar_shown = wanted;
    quor_ansi_display::resize_handler(true);
  }
  // The docked automap sits in the text's top right corner, two cells from its edges; its
  // width (18 cells and 5 pixels) gives the cell size.
  if (automap_display && automap_display->GetParent() == textctrl) {
    wxSize text = textctrl->GetClientSize();
    wxSize map = automap_display->GetSize();
    int margin = 2 * ((map.GetWidth() - 5) / 18);
    automap_display->SetSize(text.GetWidth() - map.GetWidth() - margin, margin, map.GetWidth(), map.GetHeight());
  }
  // The group display docks here once it exists.
  if (group_display && group_display->GetParent() == textctrl) group_display->Hide();
}
