// The group display: one line of bars per group member, from the "group" tag. The frame puts it
// in its left column in the left layouts; in the embedded layout it lives inside the main text,
// which places it. What it shows and how it draws is group_display_model's; this is the window.
#pragma once

#include <wx/string.h>

#include "display/docked_panel.h"
#include "display/wx/quor_embedded_window.h"
#include "panels/group_display_model.h"
#include "panels/panel.h"

class quor_main_window;
struct tag_data;

class quor_group_display : public quor_embedded_window, public panel, public docked_panel {
 public:
  quor_group_display(wxWindow* frame, quor_main_window* text_window);

  const char* name() const override;
  void attach(tag_router& tags, panel_services& services) override;
  void on_connection(connection_event event) override;
  void on_setting(setting_id id, int value) override;
  void on_button_font() override;
  layout_request wanted() const override;
  void place(int x, int y, int width, int height) override;
  void hide() override { Hide(); }

  // Below the docked automap.
  int docked_rank() const override { return 20; }
  void place_docked(docked_column& column) override;

  void resize_handler(bool changed) override;
  void repaint_internal(quor_bitmap* bitmap) override;

  const group_display_model& model() const { return members; }

 private:
  void update(const tag_data& tag);
  void reset();
  // Row heights from the medium font.
  void measure_rows();
  // Measures, fits the height and repaints.
  void remeasure();
  // Resizes to the height the members need (the bottom edge stays in the left bottom layout).
  void fit_height();
  // Frame child with orientation 1 in the left layouts, main text child with 2 in the embedded one.
  void apply_placement();
  bool docked() const;
  void motion_handler(wxMouseEvent& event);
  void click_handler(wxMouseEvent& event);

  wxWindow* frame;
  quor_main_window* text_window;
  group_display_model members;
  int orientation = 1;
  wxString tooltip;

  wxDECLARE_EVENT_TABLE();
};
