// The status display without its window: registers the "hp", "enemyhp", "xpp" and "ncombat" tags,
// keeps the bars' values, and decides when the display shows and how many rows it asks for.
// Ctrl+P and Ctrl+Shift+3 switch the point bars, Ctrl+Shift+4 the enemy's, Ctrl+Shift+5 the
// experience.
#pragma once

#include "panels/panel.h"
#include "panels/status_display/status_display_model.h"
#include "panels/status_display/status_display_view.h"

class status_display_controller : public panel {
 public:
  // The window joins later; until then (and after it goes) nothing is shown.
  void set_view(status_display_view* window) { view = window; }

  const char* name() const override;
  void attach(panel_context& context) override;
  void on_connection(connection_event event) override;
  void on_setting(setting_id id, int value) override;
  void flash() override;
  void on_button_font() override;
  layout_request wanted() const override;
  void place(int x, int y, int width, int height) override;
  void hide() override;

  const status_display_model& model() const { return bars; }
  // The three switches as the settings have them now (all on before the panel joins).
  status_settings switches() const;

 private:
  void apply(status_outcome outcome);
  // Shown while any of its three bars is switched on.
  void show_by_settings();
  void reset();
  void toggle(setting_id id);

  status_display_view* view = nullptr;
  VConfig* settings = nullptr;
  status_display_model bars;
  bool playing = false;
};
