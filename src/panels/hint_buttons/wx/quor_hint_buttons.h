// The column of up to twelve hint buttons the server labels with commands ("Connect" and "Quit"
// while disconnected): children of the frame, filled and placed by their controller.
#pragma once

#include <memory>

#include "panels/hint_buttons/hint_buttons_controller.h"
#include "panels/wx/quor_button_bar.h"
#include "panels/wx/quor_command_button.h"

class command_editor_frame;
class wxWindow;

class quor_hint_buttons : public quor_button_bar<hint_buttons_view, quor_command_button> {
 public:
  // The buttons keep their controller: both go with the frame, the controller after the buttons.
  quor_hint_buttons(wxWindow* parent, command_editor_frame& frame, std::unique_ptr<hint_buttons_controller> controller);
  ~quor_hint_buttons() override;
  hint_buttons_controller& controller() { return *control; }

  void set_button(int index, const hint_button& hint) override;

 private:
  std::unique_ptr<hint_buttons_controller> control;
};
