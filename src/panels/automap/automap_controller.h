// The automap without its windows: registers the "map", "walkfail", "dirs", "areaname", "combat"
// and "ncombat" tags, owns the renderer, decides where the panel goes (the left column, inside
// the main text, or its own frame), when it shows and how big it is. Ctrl+M and Ctrl+Shift+1
// switch it; Ctrl+[ and Ctrl+] step its cell size, as the Maps menu does through the
// automap_cell_step service.
#pragma once

#include <functional>

#include "display/docked_panel.h"
#include "panels/automap/automap_title.h"
#include "panels/automap/automap_view.h"
#include "panels/automap/quor_automap_renderer.h"
#include "panels/panel.h"
#include "util/text_buffer.h"

class automap_controller : public panel, public docked_panel {
 public:
  automap_controller();
  // The window joins later; until then (and after it goes) nothing is shown.
  void set_view(automap_view* window) { view = window; }

  const char* name() const override;
  void attach(panel_context& context) override;
  void on_connection(connection_event event) override;
  void on_setting(setting_id id, int value) override;
  void flash() override;
  void on_text_font() override;
  void on_button_font() override;
  layout_request wanted() const override;
  void place(int x, int y, int width, int height) override;
  void hide() override;

  // The top of the column inside the main text; it sets the column's width wherever it is.
  int docked_rank() const override { return 10; }
  void place_docked(docked_column& column) override;

  quor_automap_renderer& renderer() { return model; }
  const quor_automap_renderer& renderer() const { return model; }
  // The title strip's text (the window adds the frame's colour).
  automap_title_look title() const;

  // A click on the picture's direction: its word goes to the server as a command.
  void walk(const char* direction);
  // The own frame was closed (the map is switched off) or moved by the player (kept for the next start).
  void own_frame_closed();
  void own_frame_moved(int x, int y);

 private:
  // Docked or in its own frame, shown or hidden, by the settings.
  void apply_placement();
  // The cell size from the settings: the renderer rebuilds and the panel takes its new size.
  void fit_to_cell_size();
  // The next odd cell size up or down (delta +2 or -2), within the limits.
  void step_cell_size(int delta);
  void toggle_display();
  bool left_layout() const;

  automap_view* view = nullptr;
  VConfig* settings = nullptr;
  quor_automap_renderer model;
  text_buffer area_name;
  bool combat = false;
  bool connected = false;
  std::function<void(const char*, bool)> send_command;
};
