// The status bar without its window: registers the "icons" and "skystate" tags and the ping
// answers, keeps the bar's and the sky's models, and decides when the bar and its sky show
// (the "status_bar" and "sky_bar" settings, while playing).
#pragma once

#include "panels/panel.h"
#include "panels/status_bar/sky_bar_model.h"
#include "panels/status_bar/status_bar_model.h"
#include "panels/status_bar/status_bar_view.h"

class status_bar_controller : public panel {
 public:
  // The sky's stars come from the process's generator.
  status_bar_controller();
  // The window joins later; until then (and after it goes) nothing is shown.
  void set_view(status_bar_view* window);

  const char* name() const override;
  void attach(panel_context& context) override;
  void on_connection(connection_event event) override;
  void on_setting(setting_id id, int value) override;
  void flash() override;
  void on_button_font() override;
  layout_request wanted() const override;
  void place(int x, int y, int width, int height) override;
  void hide() override;

  const status_bar_model& model() const { return bar; }
  const sky_bar_model& sky() const { return sky_model; }

 private:
  void update_sky_display(const char* data);
  void reset();
  bool sky_switched_on() const;

  status_bar_view* view = nullptr;
  VConfig* settings = nullptr;
  status_bar_model bar;
  sky_bar_model sky_model;
  bool playing = false;
};
