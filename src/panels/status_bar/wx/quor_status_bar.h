// The status bar's window: paints the state icons, ping time, in-game clock and the main text's
// scroll lock its controller and the main text give, and holds the sky bar.
#pragma once

#include <memory>
#include <wx/weakref.h>

#include "panels/status_bar/status_bar_controller.h"
#include "panels/status_bar/status_bar_painter.h"
#include "panels/wx/quor_status_display_base.h"

class quor_main_window;
class quor_sky_bar;

class quor_status_bar : public quor_status_display_base, public status_bar_view {
 public:
  // The main text's scroll lock shows here and is released by a click on its icon. The window
  // keeps its controller: both go with the frame, the controller after the window.
  quor_status_bar(wxWindow* parent, quor_main_window* main_text, std::unique_ptr<status_bar_controller> controller);
  ~quor_status_bar() override;
  status_bar_controller& controller() { return *control; }

  void set_visible(bool visible) override { Show(visible); }
  bool visible() const override { return IsShown(); }
  void set_sky_visible(bool visible) override;
  void set_bounds(int x, int y, int width, int height) override;
  void relayout() override { force_resize(); }
  void schedule_redraw() override { quor_embedded_window::schedule_redraw(); }
  void sky_changed() override;
  void start_flash() override { quor_status_display_base::start_flash(); }

  void resize_handler(bool changed) override;
  void repaint_internal(quor_bitmap* bitmap) override;

  const status_bar_model& state() const { return control->model(); }

 private:
  bool held() const;
  void mouse_handler(wxMouseEvent& event);

  std::unique_ptr<status_bar_controller> control;
  status_bar_layout layout;
  quor_sky_bar* sky;
  // The main text may go first when the frame closes.
  wxWeakRef<quor_main_window> main_text;

  wxDECLARE_EVENT_TABLE();
};
