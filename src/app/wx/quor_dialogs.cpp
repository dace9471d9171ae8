/*
 * Builds each leave dialog from the core's text spec: the message centred above a row of buttons,
 * then widens the dialog so its title fits. ask centres it over the parent and runs it modally; a
 * button press ends the modal loop and passes the choice to the core through press_leave_button.
 */
#include "app/wx/quor_dialogs.h"
#include "app/wx/toolkit_text.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "display/wx/accessibility_gtk.h"

namespace {

// The code after the switch gives wxID_CANCEL to a value outside the enumeration.
int toolkit_id(leave_button button) {
  switch (button) {
    case leave_button::ok: return wxID_OK;
    case leave_button::no: return wxID_NO;
    case leave_button::cancel: return wxID_CANCEL;
  }
  return wxID_CANCEL;
}

}  // namespace

quor_dialog::quor_dialog(wxWindow* parent, leave_dialog which, leave_actions& actions)
    : wxDialog(parent, wxID_ANY, toolkit_string(leave_dialog_text(which).title), wxDefaultPosition,
               wxDefaultSize, wxDEFAULT_DIALOG_STYLE),
      which(which),
      actions(actions) {
  const leave_dialog_spec& spec = leave_dialog_text(which);
  wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
  column->Add(new wxStaticText(this, wxID_ANY, toolkit_string(spec.message), wxDefaultPosition,
                               wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL),
              0, wxALIGN_CENTER | wxALL, 10);
  wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
  for (int i = 0; i < spec.button_count; i++) {
    int id = toolkit_id(spec.buttons[i].id);
    row->Add(new wxButton(this, id, toolkit_string(spec.buttons[i].label)), 0, wxALL, 5);
    // All buttons share one handler; the event id tells them apart, and button_handler maps it
    // back: wxID_OK to ok, wxID_NO to no, any other id to cancel.
    Bind(wxEVT_BUTTON, &quor_dialog::button_handler, this, id);
  }
  column->Add(row, 0, wxALIGN_CENTER | wxBOTTOM, 5);
  SetSizerAndFit(column);
  // Orca reads a dialog's name and description when it opens: the title and the question.
  mark_dialog(this);
  set_accessible_name(this, spec.title, spec.message);
  // The title is measured in bold; leave_dialog_width picks the width from the fitted width and
  // the title's. The dialog only grows, and its minimum size rises with it.
  wxFont bold = GetFont().Bold();
  int title_width = 0;
  GetTextExtent(GetTitle(), &title_width, nullptr, nullptr, nullptr, &bold);
  wxSize fitted = GetSize();
  int width = leave_dialog_width(fitted.x, title_width);
  if (width > fitted.x) {
    SetMinSize(wxSize(width, fitted.y));
    SetSize(width, fitted.y);
  }
}

void quor_dialog::ask() {
  wxWindow* parent = GetParent();
  if (parent) {
    wxRect frame = parent->GetRect();
    wxSize size = GetSize();
    Move(frame.x + (frame.width - size.x) / 2, frame.y + (frame.height - size.y) / 2);
  }
  if (IsShown()) Hide();
  ShowModal();
}

// Every button ends the modal display. A quit only asks the frame's tick to close, so nothing
// is destroyed while the dialog's loop still runs.
void quor_dialog::button_handler(wxCommandEvent& event) {
  int id = event.GetId();
  EndModal(id);
  leave_button button = id == wxID_OK ? leave_button::ok : id == wxID_NO ? leave_button::no : leave_button::cancel;
  press_leave_button(which, button, actions);
}
