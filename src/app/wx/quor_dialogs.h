// The five dialogs of quitting and disconnecting, created hidden with the main frame and
// reused: the question centred, a row of buttons under it. The buttons' actions are the core's.
#pragma once

#include <wx/dialog.h>

#include "app/leave_dialogs.h"

class quor_dialog : public wxDialog {
 public:
  quor_dialog(wxWindow* parent, leave_dialog which, leave_actions& actions);
  leave_dialog kind() const { return which; }
  // Centred over the parent, hidden first if it shows already, then shown modally.
  void ask();

 private:
  void button_handler(wxCommandEvent& event);

  leave_dialog which;
  leave_actions& actions;
};

class quor_newbie_quit_dialog : public quor_dialog {
 public:
  quor_newbie_quit_dialog(wxWindow* parent, leave_actions& actions)
      : quor_dialog(parent, leave_dialog::newbie_quit, actions) {}
};

class quor_save_quit_dialog : public quor_dialog {
 public:
  quor_save_quit_dialog(wxWindow* parent, leave_actions& actions)
      : quor_dialog(parent, leave_dialog::save_quit, actions) {}
};

class quor_pgm_exit_dialog : public quor_dialog {
 public:
  quor_pgm_exit_dialog(wxWindow* parent, leave_actions& actions)
      : quor_dialog(parent, leave_dialog::pgm_exit, actions) {}
};

class quor_newbie_disconnect_dialog : public quor_dialog {
 public:
  quor_newbie_disconnect_dialog(wxWindow* parent, leave_actions& actions)
      : quor_dialog(parent, leave_dialog::newbie_disconnect, actions) {}
};

class quor_disconnect_dialog : public quor_dialog {
 public:
  quor_disconnect_dialog(wxWindow* parent, leave_actions& actions)
      : quor_dialog(parent, leave_dialog::disconnect, actions) {}
};
