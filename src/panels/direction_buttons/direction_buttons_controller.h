// The direction buttons without their windows: registers the "dirs" tag, keeps which exits are
// lit, and decides when the compass shows (the top of the right column while its setting is on).
#pragma once

#include "panels/direction_buttons/direction_buttons_model.h"
#include "panels/direction_buttons/direction_buttons_view.h"
#include "panels/panel.h"

class direction_buttons_controller : public panel {
 public:
  // The buttons join later; the model's state reaches them at once.
  void set_view(direction_buttons_view* buttons);

  const char* name() const override;
  void attach(panel_context& context) override;
  void on_connection(connection_event event) override;
  void on_setting(setting_id id, int value) override;
  void flash() override;
  void on_button_font() override;
  layout_request wanted() const override;
  void place(int x, int y, int width, int height) override;
  void hide() override { show(false); }

  const direction_buttons_model& model() const { return exits; }
  bool shown() const { return is_shown; }

 private:
  bool switched_on() const;
  // The frame's layout only places shown panels: a bar switched off (or off in the settings of
  // the character that logged in) hides itself.
  void hide_if_switched_off();
  void show(bool flag);
  void apply_model();

  direction_buttons_model exits;
  direction_buttons_view* view = nullptr;
  VConfig* settings = nullptr;
  bool is_shown = false;
  int x = 0;
  int y = 0;
};
