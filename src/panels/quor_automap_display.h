// The automap panel: terrain grid, marker, exits, combat flag and area name.
// Its drawing is not built yet: a placeholder window that logs what reaches it. Its placement
// is real: docked in the frame's left column, inside the main text in the embedded layout, or
// alone in its floating frame "Vandrel Map".
#pragma once

#include "panels/quor_placeholder_panel.h"

class quor_automap_frame;
class quor_main_window;

class quor_automap_display : public quor_placeholder_panel {
 public:
  // text_window: the main text window, which holds the map in the embedded layout.
  quor_automap_display(wxWindow* frame, quor_main_window* text_window);
  void attach(tag_router& tags, panel_services& services) override;
  void on_connection(connection_event event) override;
  void on_setting(const char* element, int value) override;
  void flash() override { not_built("start_flash"); }
  layout_request wanted() const override;
  void place(int x, int y, int width, int height) override;

  // Docked or floating, shown or hidden, by the settings.
  void apply_placement();
  void fit_to_cell_size();

 private:
  wxWindow* frame;
  quor_main_window* text_window;
  quor_automap_frame* floating;
};
