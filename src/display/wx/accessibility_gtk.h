// What the toolkit does not do for a screen reader on GTK: names for controls, and a status-bar
// notification that tells Orca of new text without moving the focus.
#pragma once

#include <string>

class wxWindow;

// The name (and description) Orca reads for the control.
void set_accessible_name(wxWindow* window, const char* name, const char* description = nullptr);

// GTK gives a dialog the role of a frame; as a dialog Orca reads its unlabelled texts (the
// question) when it opens.
void mark_dialog(wxWindow* dialog);

// The label names the control for a screen reader (labelled-by) and its underlined letter moves
// the focus to the control; returns the control.
wxWindow* relate_label(wxWindow* label, wxWindow* control);

// A drawn button: the push-button role and its label as its name (Latin-1 bytes).
void set_accessible_button(wxWindow* window, const char* label);

// Names every text field among the window's children (a dialog's entry has no label of its own
// that GTK relates to it).
void name_text_fields(wxWindow* window, const char* name);

// Moves new text into the buffer of a multi-line text control without moving its caret (unless
// the caret is at the end, which then follows); at most `kept_lines` lines stay, the oldest go.
void append_to_text_view(wxWindow* text_control, const std::string& utf8_text, int kept_lines);
void clear_text_view(wxWindow* text_control);

// A small status bar whose one child is a notification object: each announcement becomes the
// notification's name and shows it again, which Orca 43 speaks; where the installed ATK has the
// announcement signal, that is sent as well for newer Orca.
class notification_announcer {
 public:
  // `status_bar` holds `notification`; both are the frame's own children.
  notification_announcer(wxWindow* status_bar, wxWindow* notification);
  void announce(const std::string& utf8_text);

 private:
  wxWindow* notification;
};
