// The hint buttons without their windows: registers the "b1".."b12" and "bclear" tags, keeps the
// hints ("Connect" and "Quit" while disconnected), and decides when the column shows and where
// its enabled hints go.
#pragma once

#include "panels/hint_buttons/hint_buttons_model.h"
#include "panels/hint_buttons/hint_buttons_view.h"
#include "panels/panel.h"

class hint_buttons_controller : public panel {
 public:
  // The client starts disconnected.
  hint_buttons_controller() { hints.set_disconnected_defaults(); }
  // The buttons join later; the model's state reaches them at once.
  void set_view(hint_buttons_view* buttons);

  const char* name() const override;
  void attach(panel_context& context) override;
  void on_connection(connection_event event) override;
  void on_setting(setting_id id, int value) override;
  void flash() override;
  void on_button_font() override;
  layout_request wanted() const override;
  void place(int x, int y, int width, int height) override;
  void hide() override { show(false); }

  const hint_buttons_model& model() const { return hints; }
  bool shown() const { return is_shown; }

 private:
  bool switched_on() const;
  // The frame's layout only places shown panels: a bar switched off (or off in the settings of
  // the character that logged in) hides itself.
  void hide_if_switched_off();
  // Shown: the enabled hints take their places; hidden: every hint goes.
  void show(bool flag);
  void layout();
  // The model's state into every button, then the column again.
  void apply_model();

  hint_buttons_model hints;
  hint_buttons_view* view = nullptr;
  VConfig* settings = nullptr;
  bool is_shown = false;
  int x = 0;
  int y = 0;
};
