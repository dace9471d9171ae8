// The automap panel's window: the renderer's picture under a 21-pixel title strip with the area
// name or "Combat!", inside a frame that can flash. It sits in the frame's left column, inside
// the main text window in the embedded layout, or alone in its floating frame "Vandrel Map", as
// its controller decides.
#pragma once

#include <memory>

#include "display/wx/quor_embedded_window.h"
#include "panels/automap/automap_controller.h"

class automap_renderer_window;
class quor_automap_frame;
class quor_main_window;

class quor_automap_display : public quor_embedded_window, public automap_view {
 public:
  // text_window: the main text window, which holds the map in the embedded layout. The window
  // keeps its controller: both go with the frame, the controller after the window.
  quor_automap_display(wxWindow* frame, quor_main_window* text_window, std::unique_ptr<automap_controller> controller);
  automap_controller& controller() { return *control; }

  void set_visible(bool visible) override { Show(visible); }
  bool visible() const override { return IsShown(); }
  automap_place place() const override;
  void move_to(automap_place where) override;
  void show_own_frame(bool shown, std::optional<automap_point> kept) override;
  automap_box bounds() const override;
  void set_bounds(const automap_box& bounds) override;
  void set_size(int width, int height) override { quor_embedded_window::set_size(width, height); }
  void relayout_main_text() override;
  void redraw_panel() override { redraw_now(); }
  void schedule_panel_redraw() override { schedule_redraw(); }
  void redraw_picture() override;
  void start_flash() override;
  void wall_bump() override;

  void resize_handler(bool changed) override;
  void repaint_internal(quor_bitmap* bitmap) override;
  // Always stays on the animation list: slides, bumps and the flash.
  bool animation_callback(int elapsed_ms) override;

 private:
  wxWindow* frame;
  quor_main_window* text_window;
  std::unique_ptr<automap_controller> control;
  quor_automap_frame* floating;
  // The floating frame is placed beside the main window once; then the player moves it.
  bool floating_placed = false;
  automap_renderer_window* picture;
};
