// The five dialogs of quitting and disconnecting, created hidden with the main frame. They
// have their titles; their questions and buttons come with the exit and disconnect work.
#pragma once

#include <wx/dialog.h>

class quor_dialog : public wxDialog {
 public:
  quor_dialog(wxWindow* parent, const char* title);
};

class quor_newbie_quit_dialog : public quor_dialog {
 public:
  explicit quor_newbie_quit_dialog(wxWindow* parent) : quor_dialog(parent, "Quit Vandrel?") {}
};

class quor_save_quit_dialog : public quor_dialog {
 public:
  explicit quor_save_quit_dialog(wxWindow* parent) : quor_dialog(parent, "Save and Leave Vandrel?") {}
};

class quor_pgm_exit_dialog : public quor_dialog {
 public:
  explicit quor_pgm_exit_dialog(wxWindow* parent) : quor_dialog(parent, "Logoff Warning") {}
};

class quor_newbie_disconnect_dialog : public quor_dialog {
 public:
  explicit quor_newbie_disconnect_dialog(wxWindow* parent) : quor_dialog(parent, "Disconnect Warning") {}
};

class quor_disconnect_dialog : public quor_dialog {
 public:
  explicit quor_disconnect_dialog(wxWindow* parent) : quor_dialog(parent, "Disconnect Warning") {}
};
