// The column of up to twelve hint buttons the server labels with commands ("Connect" and
// "Quit" while disconnected). The buttons are children of the frame; this places them.
#pragma once

#include "display/wx/quor_transparent_window.h"
#include "panels/hint_buttons/hint_buttons_model.h"
#include "panels/panel.h"

class command_editor_frame;
class quor_command_button;

class quor_hint_buttons : public quor_transparent_window, public panel {
 public:
  quor_hint_buttons(wxWindow* parent, command_editor_frame& frame);

  const char* name() const override;
  void attach(panel_context& context) override;
  void on_connection(connection_event event) override;
  void on_setting(setting_id id, int value) override;
  void flash() override;
  void on_button_font() override { redraw_buttons(); }
  layout_request wanted() const override;
  void place(int x, int y, int width, int height) override;
  void hide() override { show(false); }

  // Shown: the enabled hints take their places; hidden: every hint goes.
  void show(bool flag) override;
  void layout() override;
  void redraw_buttons() override;

 private:
  // The frame's layout only places shown panels: a bar switched off (or off in the settings of
  // the character that logged in) hides itself.
  void hide_if_switched_off();
  // The model's state into every button, then the column again.
  void apply_model();

  hint_buttons_model model;
  quor_command_button* buttons[hint_buttons_model::count];
};
