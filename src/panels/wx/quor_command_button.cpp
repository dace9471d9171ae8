/*
 * A button that sends its command text through the command editor frame when clicked, cutting the
 * command to the label limit.
 */
#include "panels/wx/quor_command_button.h"

#include "app/wx/app_globals.h"
#include "app/command_line_editor.h"

quor_command_button::quor_command_button(wxWindow* parent, command_editor_frame& frame, const char* label,
                                         const char* text, const wxString& name)
    : quor_button(parent, label, false, name), frame(frame) {
  set_command(text);
}

void quor_command_button::set_command(const char* text) {
  command = text ? text : "";
  if (command.size() > label_max) command.resize(label_max);
}

void quor_command_button::click() {
  // Only an enabled button with a command sends it, but focus moves to the main window and the
  // main view follows the end on every click.
  if (enabled() && !command.empty()) frame.send_command(command.c_str(), true);
  transfer_focus_main(this);
  frame.main_follow_end();
  quor_image_button::click();
}
