// The function-key bar without its windows: registers the "bf1".."bf8" tags, keeps the labels,
// and decides when the bar shows (the bottom edge while its setting is on) and where its keys go.
// Ctrl+Shift+7 switches it.
#pragma once

#include "panels/fkey_buttons/fkey_buttons_view.h"
#include "panels/fkey_buttons/fkey_model.h"
#include "panels/panel.h"

class fkey_buttons_controller : public panel {
 public:
  // The keys join later; the model's state reaches them at once.
  void set_view(fkey_buttons_view* keys);

  const char* name() const override;
  void attach(panel_context& context) override;
  void on_connection(connection_event event) override;
  void on_setting(setting_id id, int value) override;
  void on_button_font() override;
  layout_request wanted() const override;
  void place(int x, int y, int width, int height) override;
  void hide() override { show(false); }

  const fkey_model& model() const { return labels; }
  bool shown() const { return is_shown; }

 private:
  bool switched_on() const;
  // The frame's layout only places shown panels: a bar switched off (or off in the settings of
  // the character that logged in) hides itself.
  void hide_if_switched_off();
  void show(bool flag);
  void apply_model();

  fkey_model labels;
  fkey_buttons_view* view = nullptr;
  VConfig* settings = nullptr;
  bool is_shown = false;
};
