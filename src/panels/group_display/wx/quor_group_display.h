// The group display's window: paints the members its controller keeps and shows their tooltips.
// In the left layouts it is a child of the frame; in the embedded one it lives inside the main
// text, which places it.
#pragma once

#include <memory>
#include <wx/string.h>

#include "display/wx/quor_embedded_window.h"
#include "panels/group_display/group_display_controller.h"

class quor_main_window;

class quor_group_display : public quor_embedded_window, public group_display_view {
 public:
  // The window keeps its controller: both go with the frame, the controller after the window.
  quor_group_display(wxWindow* frame, quor_main_window* text_window,
                     std::unique_ptr<group_display_controller> controller);
  group_display_controller& controller() { return *control; }

  void set_visible(bool visible) override { Show(visible); }
  bool visible() const override { return IsShown(); }
  group_rect bounds() const override;
  void set_bounds(const group_rect& bounds) override;
  void set_docked(bool docked) override;
  bool docked() const override { return GetParent() != frame; }
  void place_docked_panels() override;
  void redraw_now() override { quor_embedded_window::redraw_now(); }
  void schedule_redraw() override { quor_embedded_window::schedule_redraw(); }
  const glyph_table* row_glyphs() const override;
  quor_rgb frame_colour() const override;

  void resize_handler(bool changed) override;
  void repaint_internal(quor_bitmap* bitmap) override;

 private:
  void motion_handler(wxMouseEvent& event);
  void click_handler(wxMouseEvent& event);

  wxWindow* frame;
  quor_main_window* text_window;
  std::unique_ptr<group_display_controller> control;
  wxString tooltip;

  wxDECLARE_EVENT_TABLE();
};
