// The automap panel: the renderer's picture under a 21-pixel title strip with the area name or
// "Combat!", inside a frame that can flash. It sits docked in the frame's left column, inside the
// main text window in the embedded layout, or alone in its floating frame "Vandrel Map".
#pragma once

#include <functional>

#include "display/docked_panel.h"
#include "display/wx/quor_embedded_window.h"
#include "panels/panel.h"
#include "panels/automap/quor_automap_renderer.h"
#include "util/text_buffer.h"

class automap_renderer_window;
class quor_automap_frame;
class quor_main_window;

class quor_automap_display : public quor_embedded_window, public panel, public docked_panel {
 public:
  // text_window: the main text window, which holds the map in the embedded layout.
  quor_automap_display(wxWindow* frame, quor_main_window* text_window);

  const char* name() const override;
  void attach(panel_context& context) override;
  void on_connection(connection_event event) override;
  void on_setting(setting_id id, int value) override;
  void flash() override;
  void on_text_font() override;
  void on_button_font() override { redraw_now(); }
  layout_request wanted() const override;
  void place(int x, int y, int width, int height) override;
  void hide() override;

  void resize_handler(bool changed) override;
  void repaint_internal(quor_bitmap* bitmap) override;
  // Always stays on the animation list: slides, bumps and the flash.
  bool animation_callback(int elapsed_ms) override;

  // The top of the column inside the main text; it sets the column's width wherever it is.
  int docked_rank() const override { return 10; }
  void place_docked(docked_column& column) override;

  // Docked or floating, shown or hidden, by the settings.
  void apply_placement();
  // The cell size from the settings: the renderer rebuilds and the panel takes its new size.
  void fit_to_cell_size();

 private:
  void walk(const char* direction);
  // The wall bump when a walk fails.
  void start_wall_bump_sound();

  wxWindow* frame;
  quor_main_window* text_window;
  quor_automap_frame* floating;
  // The floating frame is placed beside the main window once; then the player moves it.
  bool floating_placed = false;
  quor_automap_renderer model;
  automap_renderer_window* picture;
  text_buffer area_name;
  bool combat = false;
  bool connected = false;
  std::function<void(const char*, bool)> send_command;
};
