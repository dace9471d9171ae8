// The framed panel at the bottom of the main frame that holds the command line.
#pragma once

#include <memory>

#include "display/wx/quor_embedded_window.h"
#include "panels/input/input_controller.h"
#include "panels/input/wx/quor_line_edit.h"

class quor_input_window : public quor_embedded_window, public input_view {
 public:
  static const int flash_steps = 16;
  static const int flash_step_ms = 200;

  // The window keeps its controller: both go with the frame, the controller after the window.
  quor_input_window(wxWindow* parent, const wxString& name, command_editor_frame& frame,
                    std::unique_ptr<input_controller> controller);
  input_controller& controller() { return *control; }

  quor_line_edit* line_edit() const { return edit; }
  void start_input_flash();

  // The view.
  void set_hidden_input(bool hidden) override { edit->set_hidden_input(hidden); }
  bool hidden_input() const override { return edit->hidden_input(); }
  void select_history(int set) override { edit->select_history(set); }
  std::string history_listing() override { return edit->show_history(); }
  void focus() override { edit->SetFocus(); }
  void type_text(const std::wstring& text) override;
  void start_flash() override { start_input_flash(); }
  void take_text_font() override { edit->set_font(); }
  void set_bounds(int x, int y, int width, int height) override { set_geometry(x, y, width, height); }
  void set_visible(bool visible) override { Show(visible); }

  void resize_handler(bool changed) override;
  void repaint_internal(quor_bitmap* bitmap) override;
  bool animation_callback(int elapsed_ms) override;

 private:
  void focus_handler(wxFocusEvent& event);
  void repaint_frame();

  quor_line_edit* edit;
  std::unique_ptr<input_controller> control;

  wxDECLARE_EVENT_TABLE();
};
