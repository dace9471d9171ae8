/*
 * Runs the Connect dialog, a list of saved worlds with buttons that open a shared edit form,
 * remove a world, or pick one to connect. The form edits a copy of a world_entry and asks a
 * caller-supplied check for a refusal reason before it closes. The real world_list changes only
 * after the form returns saved, and each change is followed by save() and a refill of the list.
 * The chosen index is kept in a local, and connect runs only after the modal loop has ended.
 */
#include "app/wx/connect_dialog.h"
#include "app/wx/toolkit_text.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "display/wx/accessibility_gtk.h"

namespace {

wxString text(const std::string& s) { return toolkit_string(s); }
std::string bytes(const wxString& s) { return client_text(s); }

// The edit form of one world; true when the player saved a usable entry into it.
bool edit_world(wxWindow* parent, const char* title, world_entry& entry,
                const std::function<const char*(const world_entry&)>& refused) {
  wxDialog dialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
                  "world_edit_dialog");
  mark_dialog(&dialog);
  wxFlexGridSizer* grid = new wxFlexGridSizer(2, 5, 5);
  // Each field is a caption and a text control added as one row of the two-column grid; the
  // control is returned so the Save handler can read it.
  auto field = [&](const char* label, const char* name, const std::string& value) {
    wxStaticText* caption = new wxStaticText(&dialog, wxID_ANY, label);
    grid->Add(caption, 0, wxALIGN_CENTER_VERTICAL);
    wxTextCtrl* control = new wxTextCtrl(&dialog, wxID_ANY, text(value), wxDefaultPosition, wxSize(260, -1));
    relate_label(caption, control);
    control->SetName(name);
    grid->Add(control, 1, wxEXPAND);
    return control;
  };
  wxTextCtrl* name = field("&Name:", "world_name", entry.name);
  wxTextCtrl* host = field("&Host:", "world_host", entry.host);
  // A port of zero or less shows as an empty field rather than as a number.
  wxTextCtrl* port = field("&Port:", "world_port", entry.port > 0 ? std::to_string(entry.port) : "");
  wxCheckBox* encrypted = new wxCheckBox(&dialog, wxID_ANY, "&Encrypted (TLS)");
  encrypted->SetName("world_encrypted");
  encrypted->SetValue(entry.encrypted);
  wxCheckBox* tags = new wxCheckBox(&dialog, wxID_ANY, "&Game tags (the game's own server; off: plain mode)");
  tags->SetName("world_game_tags");
  tags->SetValue(entry.game_tags);
  wxCheckBox* latin1 = new wxCheckBox(&dialog, wxID_ANY, "&Latin-1 text (an older server; off: UTF-8)");
  latin1->SetName("world_latin1");
  latin1->SetValue(entry.latin1);
  wxStaticText* problem = new wxStaticText(&dialog, wxID_ANY, "");
  problem->SetName("world_problem");
  wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
  column->Add(grid, 0, wxEXPAND | wxALL, 10);
  column->Add(encrypted, 0, wxLEFT | wxRIGHT, 10);
  column->Add(tags, 0, wxLEFT | wxRIGHT | wxTOP, 10);
  column->Add(latin1, 0, wxLEFT | wxRIGHT | wxTOP, 10);
  column->Add(problem, 0, wxEXPAND | wxALL, 10);
  wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
  wxButton* ok = new wxButton(&dialog, wxID_OK, "&Save");
  ok->SetName("world_save");
  wxButton* cancel = new wxButton(&dialog, wxID_CANCEL, "&Cancel");
  cancel->SetName("world_cancel");
  row->Add(ok, 0, wxALL, 5);
  row->Add(cancel, 0, wxALL, 5);
  column->Add(row, 0, wxALIGN_RIGHT | wxALL, 5);
  dialog.SetSizerAndFit(column);
  ok->SetDefault();
  dialog.SetEscapeId(wxID_CANCEL);
  // The Save handler fills this copy, so a refused or cancelled form leaves entry as it was.
  world_entry edited = entry;
  // Save keeps the form open while the entry is refused, saying why.
  ok->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) {
    edited.name = bytes(name->GetValue());
    edited.host = bytes(host->GetValue());
    edited.port = world_port_from_text(bytes(port->GetValue()).c_str());
    edited.encrypted = encrypted->GetValue();
    edited.game_tags = tags->GetValue();
    edited.latin1 = latin1->GetValue();
    // A null result accepts the entry; any other text is the reason, shown in the problem label,
    // after which the dialog is laid out and refitted so the longer label fits.
    if (const char* why = refused(edited)) {
      problem->SetLabel(why);
      dialog.Layout();
      dialog.Fit();
      return;
    }
    dialog.EndModal(wxID_OK);
  });
  name->SetFocus();
  dialog.CentreOnParent();
  // Cancel, Escape or closing the window returns false without touching entry.
  if (dialog.ShowModal() != wxID_OK) return false;
  entry = edited;
  return true;
}

}  // namespace

void show_connect_dialog(wxWindow* parent, world_list& worlds, const std::function<const char*()>& busy,
                         const std::function<void(const world_entry&)>& connect,
                         const std::function<void()>& save) {
  wxDialog dialog(parent, wxID_ANY, "Connect to a World", wxDefaultPosition, wxDefaultSize,
                  wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "connect_dialog");
  mark_dialog(&dialog);
  wxStaticText* label = new wxStaticText(&dialog, wxID_ANY, "Saved &worlds:");
  wxListBox* list = new wxListBox(&dialog, wxID_ANY, wxDefaultPosition, wxSize(420, 200));
  list->SetName("world_list");
  relate_label(label, list);
  wxStaticText* status = new wxStaticText(&dialog, wxID_ANY, "");
  status->SetName("connect_status");
  wxButton* add = new wxButton(&dialog, wxID_ANY, "&Add...");
  wxButton* edit = new wxButton(&dialog, wxID_ANY, "&Edit...");
  wxButton* remove = new wxButton(&dialog, wxID_ANY, "&Remove");
  wxButton* go = new wxButton(&dialog, wxID_OK, "C&onnect");
  wxButton* close = new wxButton(&dialog, wxID_CANCEL, "C&lose");
  add->SetName("world_add");
  edit->SetName("world_edit");
  remove->SetName("world_remove");
  go->SetName("world_connect");
  close->SetName("world_close");
  wxBoxSizer* buttons = new wxBoxSizer(wxVERTICAL);
  for (wxButton* b : {add, edit, remove, go, close}) buttons->Add(b, 0, wxEXPAND | wxBOTTOM, 5);
  wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(list, 1, wxEXPAND | wxRIGHT, 10);
  row->Add(buttons, 0);
  wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
  column->Add(label, 0, wxLEFT | wxRIGHT | wxTOP, 10);
  column->Add(row, 1, wxEXPAND | wxALL, 10);
  column->Add(status, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  dialog.SetSizerAndFit(column);
  dialog.SetEscapeId(wxID_CANCEL);

  // Rebuilds the list from worlds and selects the given row, clamped to the last one. With 3
  // worlds, removing row 2 calls refill(2), which selects row 1. With none left, the clamp gives
  // -1, nothing is selected, Edit, Remove and Connect are disabled, and Add becomes the default
  // button.
  auto refill = [&](int selected) {
    list->Clear();
    for (const world_entry& entry : worlds.entries()) list->Append(text(world_list_line(entry)));
    if (selected >= (int)worlds.entries().size()) selected = (int)worlds.entries().size() - 1;
    if (selected >= 0) list->SetSelection(selected);
    bool any = selected >= 0;
    edit->Enable(any);
    remove->Enable(any);
    go->Enable(any);
    go->SetDefault();
    if (!any) add->SetDefault();
  };
  // If find gives a negative index, row 0 is asked for, which the clamp turns into no selection on
  // an empty list.
  int last = worlds.find(worlds.last_used().c_str());
  refill(last >= 0 ? last : 0);

  int chosen = -1;
  add->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) {
    world_entry entry;
    entry.encrypted = false;
    // The check runs add on a copy of the list, so a refused entry never reaches the real list;
    // the real add follows only after Save.
    if (!edit_world(&dialog, "Add a World", entry, [&](const world_entry& e) { return world_list(worlds).add(e); }))
      return;
    worlds.add(entry);
    save();
    refill((int)worlds.entries().size() - 1);
    list->SetFocus();
  });
  edit->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) {
    int index = list->GetSelection();
    if (index == wxNOT_FOUND) return;
    world_entry entry = worlds.entries()[index];
    if (!edit_world(&dialog, "Edit a World", entry,
                    [&](const world_entry& e) { return world_list(worlds).edit(index, e); }))
      return;
    worlds.edit(index, entry);
    save();
    refill(index);
    list->SetFocus();
  });
  remove->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) {
    int index = list->GetSelection();
    // Nothing is saved when remove fails; after a removal the row that moved into its place, or
    // the new last row, is selected.
    if (index == wxNOT_FOUND || !worlds.remove(index)) return;
    save();
    refill(index);
    list->SetFocus();
  });
  // Shared by the Connect button and a double click in the list. A non-null reason from busy is
  // shown in the status line and keeps the dialog open.
  auto try_connect = [&]() {
    int index = list->GetSelection();
    if (index == wxNOT_FOUND) return;
    if (const char* why = busy()) {
      status->SetLabel(why);
      return;
    }
    // Only the index is kept; connecting waits until the modal loop has ended.
    chosen = index;
    dialog.EndModal(wxID_OK);
  };
  go->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { try_connect(); });
  list->Bind(wxEVT_LISTBOX_DCLICK, [&](wxCommandEvent&) { try_connect(); });
  list->SetFocus();
  dialog.CentreOnParent();
  dialog.ShowModal();
  // The index is checked against the list again before connect is given the entry.
  if (chosen >= 0 && chosen < (int)worlds.entries().size()) connect(worlds.entries()[chosen]);
}
