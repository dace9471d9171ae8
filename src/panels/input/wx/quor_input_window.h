// The framed panel at the bottom of the main frame that holds the command line.
#pragma once

#include "display/wx/quor_embedded_window.h"
#include "panels/panel.h"
#include "panels/input/wx/quor_line_edit.h"

class quor_input_window : public quor_embedded_window, public panel {
 public:
  static const int flash_steps = 16;
  static const int flash_step_ms = 200;

  quor_input_window(wxWindow* parent, const wxString& name, command_editor_frame& frame);

  quor_line_edit* line_edit() const { return edit; }
  void start_input_flash();

  // The panel.
  const char* name() const override;
  void attach(panel_context& context) override;
  void on_connection(connection_event event) override;
  void flash() override { start_input_flash(); }
  void on_text_font() override { edit->set_font(); }
  layout_request wanted() const override;
  void place(int x, int y, int width, int height) override { set_geometry(x, y, width, height); }
  void hide() override { Hide(); }

  void resize_handler(bool changed) override;
  void repaint_internal(quor_bitmap* bitmap) override;
  bool animation_callback(int elapsed_ms) override;

 private:
  void focus_handler(wxFocusEvent& event);
  void repaint_frame();

  quor_line_edit* edit;

  wxDECLARE_EVENT_TABLE();
};
