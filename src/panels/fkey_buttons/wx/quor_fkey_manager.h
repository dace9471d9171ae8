// The bar of function-key buttons F1-F8 along the bottom of the frame, labelled by the server.
#pragma once

#include "display/wx/quor_transparent_window.h"
#include "panels/fkey_buttons/fkey_model.h"
#include "panels/panel.h"

class command_editor_frame;
class quor_fkey_button;

class quor_fkey_manager : public quor_transparent_window, public panel {
 public:
  quor_fkey_manager(wxWindow* parent, command_editor_frame& frame);

  const char* name() const override;
  void attach(panel_context& context) override;
  void on_connection(connection_event event) override;
  void on_setting(setting_id id, int value) override;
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

  fkey_model model;
  quor_fkey_button* keys[fkey_model::count];
};
