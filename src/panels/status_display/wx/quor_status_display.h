// The status display: hit-point, mana, movement, experience and enemy bars.
#pragma once

#include "panels/wx/quor_status_display_base.h"
#include "panels/status_display/status_display_painter.h"

class quor_status_display : public quor_status_display_base {
 public:
  explicit quor_status_display(wxWindow* parent);

  // The panel.
  void attach(panel_context& context) override;
  void on_connection(connection_event event) override;
  void on_setting(setting_id id, int value) override;
  void on_button_font() override;
  layout_request wanted() const override;
  void place(int x, int y, int width, int height) override;

  void resize_handler(bool changed) override;
  void repaint_internal(quor_bitmap* bitmap) override;

  const status_display_model& state() const { return model; }

 private:
  void apply(status_outcome outcome);
  // Shown while any of its three bars is switched on.
  void show_by_settings();
  void reset();
  void mouse_handler(wxMouseEvent& event);

  status_display_model model;
  status_display_layout layout;
  bool playing = false;

  wxDECLARE_EVENT_TABLE();
};
