/*
 * Builds the world-quit question when it is asked and shows it modally. Its title, class name and
 * button labels come from the leave_dialog_text spec, while the message names the world through
 * world_quit_message. Whichever button was pressed, together with the check box state, is handed
 * to press_world_quit_button.
 */
#include "app/wx/world_quit_dialog.h"
#include "app/wx/toolkit_text.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "display/wx/accessibility_gtk.h"

void ask_world_quit(wxWindow* parent, const char* world, bool saved_world, leave_actions& actions) {
  const leave_dialog_spec& spec = leave_dialog_text(leave_dialog::world_quit);
  wxDialog dialog(parent, wxID_ANY, toolkit_string(spec.title), wxDefaultPosition, wxDefaultSize,
                  wxDEFAULT_DIALOG_STYLE, spec.class_name);
  wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
  column->Add(new wxStaticText(&dialog, wxID_ANY, toolkit_string(world_quit_message(world))), 0,
              wxALIGN_CENTER | wxALL, 10);
  mark_dialog(&dialog);
  set_accessible_name(&dialog, spec.title, world_quit_message(world).c_str());
  wxCheckBox* stop_asking = new wxCheckBox(&dialog, wxID_ANY, toolkit_string(world_quit_stop_asking_label));
  stop_asking->SetName("stop_asking");
  column->Add(stop_asking, 0, wxALIGN_CENTER | wxLEFT | wxRIGHT, 10);
  // A hidden check box is still created and read, and it stays unchecked, so an unsaved world
  // always passes false for stop asking.
  if (!saved_world) stop_asking->Hide();
  wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
  wxButton* quit = new wxButton(&dialog, wxID_OK, toolkit_string(spec.buttons[0].label));
  row->Add(quit, 0, wxALL, 5);
  row->Add(new wxButton(&dialog, wxID_CANCEL, toolkit_string(spec.buttons[1].label)), 0, wxALL, 5);
  column->Add(row, 0, wxALIGN_CENTER | wxALL, 5);
  // Sizing happens after every child is added, and a hidden box takes no room.
  dialog.SetSizerAndFit(column);
  dialog.SetAffirmativeId(wxID_OK);
  // Escape maps to Cancel, so leaving by Escape counts as cancelling.
  dialog.SetEscapeId(wxID_CANCEL);
  quit->SetDefault();
  quit->SetFocus();
  dialog.CentreOnParent();
  int answer = dialog.ShowModal();
  // Any answer other than OK, closing the window included, is passed on as Cancel.
  press_world_quit_button(answer == wxID_OK ? leave_button::ok : leave_button::cancel, stop_asking->GetValue(),
                          actions);
}
