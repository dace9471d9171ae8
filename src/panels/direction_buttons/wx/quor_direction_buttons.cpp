/*
 * Creates the eleven command buttons in model order, all hidden, then hands itself to the
 * controller, which sets, places and shows them by index.
 */
#include "panels/direction_buttons/wx/quor_direction_buttons.h"

quor_direction_buttons::quor_direction_buttons(wxWindow* parent, command_editor_frame& frame,
                                               std::unique_ptr<direction_buttons_controller> controller)
    : control(std::move(controller)) {
  for (int i = 0; i < direction_buttons_model::count; i++) {
    const direction_button_spec& spec = direction_buttons_model::spec(i);
    buttons.push_back(new quor_command_button(parent, frame, spec.label, spec.command, "direction button"));
    buttons.back()->Hide();
  }
  // set_view applies the model at once, so every button must already exist.
  control->set_view(this);
}

quor_direction_buttons::~quor_direction_buttons() { control->set_view(nullptr); }

void quor_direction_buttons::set_button(int index, bool highlighted, bool enabled) {
  buttons[index]->set_highlight(highlighted);
  buttons[index]->enable(enabled);
}
