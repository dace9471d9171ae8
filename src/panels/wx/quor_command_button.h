// A labelled button that sends its command when clicked, then gives the keyboard back to the
// command line and shows the newest text.
#pragma once

#include "panels/wx/quor_button.h"

class command_editor_frame;

class quor_command_button : public quor_button {
 public:
  quor_command_button(wxWindow* parent, command_editor_frame& frame, const char* label = "", const char* command = "",
                      const wxString& name = "quor command button");

  // Empty means none: the click then only returns the focus. At most 400 characters.
  void set_command(const char* text);
  const std::string& get_command() const { return command; }

 protected:
  void click() override;

 private:
  command_editor_frame& frame;
  std::string command;
};
