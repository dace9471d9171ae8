// The status display's window: paints the hit-point, mana, movement, experience and enemy bars
// its controller keeps, and shows their tooltips.
#pragma once

#include <memory>

#include "panels/status_display/status_display_controller.h"
#include "panels/status_display/status_display_painter.h"
#include "panels/wx/quor_status_display_base.h"

class quor_status_display : public quor_status_display_base, public status_display_view {
 public:
  // The window keeps its controller: both go with the frame, the controller after the window.
  quor_status_display(wxWindow* parent, std::unique_ptr<status_display_controller> controller);
  status_display_controller& controller() { return *control; }

  void set_visible(bool visible) override { Show(visible); }
  bool visible() const override { return IsShown(); }
  void set_bounds(int x, int y, int width, int height) override;
  void relayout() override { force_resize(); }
  void schedule_redraw() override { quor_embedded_window::schedule_redraw(); }
  void start_flash() override { quor_status_display_base::start_flash(); }

  void resize_handler(bool changed) override;
  void repaint_internal(quor_bitmap* bitmap) override;

  const status_display_model& state() const { return control->model(); }

 private:
  void mouse_handler(wxMouseEvent& event);

  std::unique_ptr<status_display_controller> control;
  status_display_layout layout;

  wxDECLARE_EVENT_TABLE();
};
