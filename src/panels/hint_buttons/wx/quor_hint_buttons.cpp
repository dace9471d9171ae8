/*
 * Creates the twelve command buttons hidden, as children of the parent. The destructor detaches
 * them from the controller, so it never writes to buttons that are gone.
 */
#include "panels/hint_buttons/wx/quor_hint_buttons.h"

quor_hint_buttons::quor_hint_buttons(wxWindow* parent, command_editor_frame& frame,
                                     std::unique_ptr<hint_buttons_controller> controller)
    : control(std::move(controller)) {
  for (int i = 0; i < hint_buttons_model::count; i++) {
    buttons.push_back(new quor_command_button(parent, frame, "", "", "hint button"));
    buttons.back()->Hide();
  }
  // set_view pushes every hint into the buttons at once, so all twelve must exist before this
  // call.
  control->set_view(this);
}

quor_hint_buttons::~quor_hint_buttons() { control->set_view(nullptr); }

void quor_hint_buttons::set_button(int index, const hint_button& hint) {
  quor_command_button* b = buttons[index];
  b->set_label(hint.label.c_str());
  b->set_command(hint.command.c_str());
  b->set_highlight(hint.highlighted);
  b->enable(hint.enabled);
}
