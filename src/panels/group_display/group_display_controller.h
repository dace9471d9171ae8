// The group display without its window: registers the "group" tag, keeps the members, and decides
// when the panel shows, where it goes (the left column of the left layouts, or docked in the main
// text in the embedded one) and how tall it is. Ctrl+Shift+2 switches it.
#pragma once

#include "display/docked_panel.h"
#include "panels/group_display/group_display_model.h"
#include "panels/group_display/group_display_view.h"
#include "panels/panel.h"

class group_display_controller : public panel, public docked_panel {
 public:
  // The window joins later; until then (and after it goes) nothing is shown.
  void set_view(group_display_view* window) { view = window; }

  const char* name() const override;
  void attach(panel_context& context) override;
  void on_connection(connection_event event) override;
  void on_setting(setting_id id, int value) override;
  void on_button_font() override { remeasure(); }
  layout_request wanted() const override;
  void place(int x, int y, int width, int height) override;
  void hide() override;

  // Below the docked automap.
  int docked_rank() const override { return 20; }
  void place_docked(docked_column& column) override;

  const group_display_model& model() const { return members; }
  // How the window paints the members now.
  group_look look() const;
  // The placement the current layout asks for, taken at once (the window calls it when it is built).
  void apply_placement();

 private:
  void update(const char* data, int length);
  void reset();
  void measure_rows();
  void remeasure();
  void fit_height();
  bool left_layout() const;
  bool switched_on() const;

  group_display_model members;
  group_display_view* view = nullptr;
  VConfig* settings = nullptr;
};
