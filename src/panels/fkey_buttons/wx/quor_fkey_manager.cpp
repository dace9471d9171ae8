/*
 * Builds one hidden button per function key and registers itself as the controller's view; labels
 * pass straight to the button at that index.
 */
#include "panels/fkey_buttons/wx/quor_fkey_manager.h"

quor_fkey_manager::quor_fkey_manager(wxWindow* parent, command_editor_frame& frame,
                                     std::unique_ptr<fkey_buttons_controller> controller)
    : control(std::move(controller)) {
  for (int i = 0; i < fkey_model::count; i++) {
    buttons.push_back(new quor_fkey_button(parent, frame, i));
    buttons.back()->Hide();
  }
  control->set_view(this);
}

// Clears the controller's view first, because the controller member outlives this destructor body.
quor_fkey_manager::~quor_fkey_manager() { control->set_view(nullptr); }

void quor_fkey_manager::set_label(int index, const std::string& label, bool shown) {
  buttons[index]->set_label(label, shown);
}
