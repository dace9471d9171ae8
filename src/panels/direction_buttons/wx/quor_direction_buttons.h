// The compass of eleven movement buttons at the top of the right column; the "dirs" tag turns
// them on and lights the room's exits, and a click walks.
#pragma once

#include "display/wx/quor_transparent_window.h"
#include "panels/direction_buttons/direction_buttons_model.h"
#include "panels/panel.h"

class command_editor_frame;
class quor_command_button;

class quor_direction_buttons : public quor_transparent_window, public panel {
 public:
  quor_direction_buttons(wxWindow* parent, command_editor_frame& frame);

  const char* name() const override;
  void attach(panel_context& context) override;
  void on_connection(connection_event event) override;
  void on_setting(setting_id id, int value) override;
  void flash() override;
  void on_button_font() override { redraw_buttons(); }
  layout_request wanted() const override;
  void place(int x, int y, int width, int height) override;
  void hide() override { show(false); }

  void show(bool flag) override;
  void layout() override;
  void redraw_buttons() override;

 private:
  // The frame's layout only places shown panels: a bar switched off (or off in the settings of
  // the character that logged in) hides itself.
  void hide_if_switched_off();
  void apply_model();

  direction_buttons_model model;
  quor_command_button* buttons[direction_buttons_model::count];
};
