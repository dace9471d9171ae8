// The compass of eleven movement buttons at the top of the right column: children of the frame,
// lit and placed by their controller; a click walks.
#pragma once

#include <memory>

#include "panels/direction_buttons/direction_buttons_controller.h"
#include "panels/wx/quor_button_bar.h"
#include "panels/wx/quor_command_button.h"

class command_editor_frame;
class wxWindow;

class quor_direction_buttons : public quor_button_bar<direction_buttons_view, quor_command_button> {
 public:
  // The buttons keep their controller: both go with the frame, the controller after the buttons.
  quor_direction_buttons(wxWindow* parent, command_editor_frame& frame,
                         std::unique_ptr<direction_buttons_controller> controller);
  ~quor_direction_buttons() override;
  direction_buttons_controller& controller() { return *control; }

  void set_button(int index, bool highlighted, bool enabled) override;

 private:
  std::unique_ptr<direction_buttons_controller> control;
};
