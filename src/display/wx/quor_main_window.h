// The main game text window: runs the line trigger and holds the docked panels.
#pragma once

#include <functional>
#include <vector>

#include "display/docked_panel.h"
#include "display/wx/quor_ansi_display.h"

class quor_main_window : public quor_ansi_display {
 public:
  quor_main_window(wxWindow* parent, const quor_font* font);

  void line_received(const char* line) override;
  void resize_handler(bool changed) override;
  // Docked panels go down the text area's right edge, by rank.
  void add_docked_panel(docked_panel* docked);
  void place_docked_panels();

  // Where the trigger's commands go (the command path, echo allowed).
  std::function<void(const char*)> send_command;
  // The scroll lock went on or off (the status bar shows it); may be empty.
  std::function<void()> hold_changed;

 private:
  std::vector<docked_panel*> docked_panels;

  void redraw_status_bar() override;
};
