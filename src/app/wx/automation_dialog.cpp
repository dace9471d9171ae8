/*
 * Edits a copy of a character's aliases, triggers and timers in a three-page dialog. Each page
 * holds a check list whose row n is entry n of the matching vector in rules. fill rebuilds a list
 * from its vector. add and edit go through a modal entry dialog, remove erases directly, and each
 * then refills. Ticking a row writes straight into the copy's enabled flag, while given itself is
 * only read.
 */
#include "app/wx/automation_dialog.h"
#include "app/wx/toolkit_text.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "display/wx/accessibility_gtk.h"
#include "automation/line_pattern.h"
#include "automation/stripped_line.h"

namespace {

// Converts between the toolkit's strings and the client's byte strings, one place for every field.
wxString text_of(const std::string& s) { return toolkit_string(s); }
std::string bytes_of(const wxString& s) { return client_text(s); }

wxString describe(const alias_rule& a) { return text_of(a.name + " = " + a.expansion); }
wxString describe(const timer_rule& t) { return text_of("every " + std::to_string(t.seconds) + " s => " + t.commands); }
// Example: pattern "hp low", commands "drink", gag set and red highlight on the whole line read
// "hp low => drink [gag] [red line]".
wxString describe(const trigger_rule& r) {
  std::string text = r.pattern;
  if (!r.commands.empty()) text += " => " + r.commands;
  if (r.gag) text += " [gag]";
  if (!r.highlight.empty()) text += " [" + r.highlight + (r.highlight_line ? " line]" : "]");
  if (!r.sound.empty()) text += " [sound " + r.sound + "]";
  if (r.speak) text += " [speak]";
  if (r.stop) text += " [stop]";
  return text_of(text);
}

// A labelled text field in a two-column grid; the label names the field for assistive
// technology and the underlined letter reaches it.
wxTextCtrl* field(wxWindow* parent, wxFlexGridSizer* grid, const wxString& label, const wxString& name,
                  const std::string& value) {
  wxStaticText* caption = new wxStaticText(parent, wxID_ANY, label);
  grid->Add(caption, 0, wxALIGN_CENTER_VERTICAL);
  // Width 360 sets the field's starting size; the growable column lets it widen with the dialog.
  wxTextCtrl* control = new wxTextCtrl(parent, wxID_ANY, text_of(value), wxDefaultPosition, wxSize(360, -1), 0,
                                       wxDefaultValidator, name);
  relate_label(caption, control);
  grid->Add(control, 1, wxEXPAND);
  return control;
}

wxCheckBox* flag(wxWindow* parent, wxSizer* sizer, const wxString& label, const wxString& name, bool value) {
  wxCheckBox* box = new wxCheckBox(parent, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, name);
  box->SetValue(value);
  sizer->Add(box, 0, wxALL, 3);
  return box;
}

// An entry dialog: the caller adds its fields to `grid` and `flags`, then shows it.
struct entry_dialog {
  entry_dialog(wxWindow* parent, const wxString& title)
      : dialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "automation_entry"),
        grid(new wxFlexGridSizer(2, 6, 6)),
        flags(new wxBoxSizer(wxHORIZONTAL)) {
    // Column 1, holding the fields, takes any spare width, while the captions' column keeps its
    // natural size.
    grid->AddGrowableCol(1);
  }
  // first: the field that takes the keyboard once the dialog is up (the toolkit would give it
  // to the first control otherwise, which is not always the one to type in).
  bool show(wxWindow* first) {
    mark_dialog(&dialog);
    // CallAfter moves the focus once the modal dialog is running, after the toolkit has given it
    // to the first control.
    dialog.CallAfter([first] { first->SetFocus(); });
    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxALL | wxEXPAND, 10);
    top->Add(flags, 0, wxLEFT | wxRIGHT, 10);
    top->Add(dialog.CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 10);
    dialog.SetSizerAndFit(top);
    // Only OK returns true. The callers read the fields only then, so Cancel leaves the rule as it
    // was.
    return dialog.ShowModal() == wxID_OK;
  }
  // The dialog lives inside this struct, so it ends with the entry_dialog when the edit method
  // returns.
  wxDialog dialog;
  wxFlexGridSizer* grid;
  wxBoxSizer* flags;
};

void complain(wxWindow* parent, const std::string& message) {
  // Every warning carries the main dialog's title and is modal over parent.
  wxMessageBox(text_of(message), "Aliases, Triggers and Timers", wxOK | wxICON_WARNING, parent);
}

}  // namespace

automation_dialog::automation_dialog(wxWindow* parent, const automation_rules& given)
    : wxDialog(parent, wxID_ANY, "Aliases, Triggers and Timers", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "automation_dialog"),
      rules(given) {
  mark_dialog(this);
  wxNotebook* book = new wxNotebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "automation_pages");
  book->AddPage(make_page(book, aliases, "Aliases"), "&Aliases");
  book->AddPage(make_page(book, triggers, "Triggers"), "T&riggers");
  book->AddPage(make_page(book, timers, "Timers"), "Ti&mers");
  wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
  top->Add(book, 1, wxALL | wxEXPAND, 8);
  top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 8);
  SetSizerAndFit(top);
  // This size replaces the fitted one as the dialog's starting size.
  SetSize(wxSize(640, 420));
  // Filling waits until all three pages exist, because fill reads lists[which], which make_page
  // sets.
  for (kind which : {aliases, triggers, timers}) fill(which);
  // Control Page Down and Up change the page from anywhere in the dialog, as in a browser;
  // the page's list takes the keyboard.
  Bind(wxEVT_CHAR_HOOK, [this, book](wxKeyEvent& event) {
    int key = event.GetKeyCode();
    if (event.ControlDown() && (key == WXK_PAGEDOWN || key == WXK_PAGEUP)) {
      book->AdvanceSelection(key == WXK_PAGEDOWN);
      int page = book->GetSelection();
      // Pages were added in the order aliases, triggers, timers, the same order as lists, so the
      // page number picks its list.
      if (page >= 0 && page < 3) lists[page]->SetFocus();
      return;
    }
    // Every other key goes on to the control that has the focus.
    event.Skip();
  });
  lists[aliases]->SetFocus();
}

wxWindow* automation_dialog::make_page(wxNotebook* book, kind which, const wxString& title) {
  wxPanel* page = new wxPanel(book, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, title + " page");
  wxCheckListBox* list = new wxCheckListBox(page, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0,
                                            wxDefaultValidator, title + " list");
  list->SetToolTip(title + ": Space switches one on or off, Enter or F2 edits, Insert adds, Delete removes");
  lists[which] = list;
  // The accessible name and description repeat the tooltip's keys for screen readers.
  set_accessible_name(list, title.utf8_str(), "Space switches one on or off, Enter or F2 edits, Insert adds, Delete removes.");
  wxButton* add_button = new wxButton(page, wxID_ANY, "A&dd...", wxDefaultPosition, wxDefaultSize, 0,
                                      wxDefaultValidator, "Add " + title);
  wxButton* edit_button = new wxButton(page, wxID_ANY, "&Edit...", wxDefaultPosition, wxDefaultSize, 0,
                                       wxDefaultValidator, "Edit " + title);
  wxButton* remove_button = new wxButton(page, wxID_ANY, "Re&move", wxDefaultPosition, wxDefaultSize, 0,
                                         wxDefaultValidator, "Remove " + title);
  add_button->Bind(wxEVT_BUTTON, [this, which](wxCommandEvent&) { add(which); });
  edit_button->Bind(wxEVT_BUTTON, [this, which](wxCommandEvent&) { edit(which); });
  remove_button->Bind(wxEVT_BUTTON, [this, which](wxCommandEvent&) { remove(which); });
  list->Bind(wxEVT_LISTBOX_DCLICK, [this, which](wxCommandEvent&) { edit(which); });
  // GetInt is the row whose box was ticked or cleared.
  list->Bind(wxEVT_CHECKLISTBOX, [this, which](wxCommandEvent& event) { checked(which, event.GetInt()); });
  list->Bind(wxEVT_KEY_DOWN, [this, which](wxKeyEvent& event) {
    // remove and add return void, so returning their call ends the handler without Skip, and the
    // key goes no further.
    if (event.GetKeyCode() == WXK_DELETE) return remove(which);
    if (event.GetKeyCode() == WXK_INSERT) return add(which);
    // Enter (a row's activation) and F2 edit, as F2 renames in a file list.
    if (event.GetKeyCode() == WXK_F2) return edit(which);
    // Other keys keep the list's own handling, Space's tick among them.
    event.Skip();
  });
  wxBoxSizer* buttons = new wxBoxSizer(wxVERTICAL);
  for (wxButton* b : {add_button, edit_button, remove_button}) buttons->Add(b, 0, wxBOTTOM | wxEXPAND, 6);
  wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(list, 1, wxALL | wxEXPAND, 6);
  row->Add(buttons, 0, wxALL, 6);
  page->SetSizer(row);
  return page;
}

void automation_dialog::fill(kind which) {
  wxCheckListBox* list = lists[which];
  // The selected row survives the refill, clamped to the new count: with row 4 selected and 4 rows
  // left after a removal, row 3 is selected.
  int selected = list->GetSelection();
  list->Clear();
  auto put = [&](const wxString& text, bool enabled) {
    int row = list->Append(text);
    list->Check((unsigned)row, enabled);
  };
  if (which == aliases)
    for (const alias_rule& a : rules.aliases) put(describe(a), a.enabled);
  if (which == triggers)
    for (const trigger_rule& r : rules.triggers) put(describe(r), r.enabled);
  if (which == timers)
    for (const timer_rule& t : rules.timers) put(describe(t), t.enabled);
  int count = (int)list->GetCount();
  if (count > 0) list->SetSelection(selected < 0 ? 0 : (selected >= count ? count - 1 : selected));
}

void automation_dialog::checked(kind which, int row) {
  // A negative row carries no entry and is ignored.
  if (row < 0) return;
  bool on = lists[which]->IsChecked((unsigned)row);
  // A row beyond the vector changes nothing.
  if (which == aliases && (size_t)row < rules.aliases.size()) rules.aliases[(size_t)row].enabled = on;
  if (which == triggers && (size_t)row < rules.triggers.size()) rules.triggers[(size_t)row].enabled = on;
  if (which == timers && (size_t)row < rules.timers.size()) rules.timers[(size_t)row].enabled = on;
}

void automation_dialog::add(kind which) {
  if (which == aliases) {
    alias_rule a;
    // The new rule joins its vector only when the entry dialog ended with OK and its checks
    // passed.
    if (edit_alias(&a)) rules.aliases.push_back(a);
  } else if (which == triggers) {
    trigger_rule r;
    if (edit_trigger(&r)) rules.triggers.push_back(r);
  } else {
    timer_rule t;
    if (edit_timer(&t)) rules.timers.push_back(t);
  }
  fill(which);
  // The last row is selected: the new rule, or after a cancel the last existing one.
  lists[which]->SetSelection((int)lists[which]->GetCount() - 1);
  lists[which]->SetFocus();
}

void automation_dialog::edit(kind which) {
  int row = lists[which]->GetSelection();
  if (row < 0) return;
  size_t n = (size_t)row;
  // The rule is edited in place. Its edit method writes only after OK and its checks, so a cancel
  // or a rejected value changes nothing.
  if (which == aliases && n < rules.aliases.size()) edit_alias(&rules.aliases[n]);
  if (which == triggers && n < rules.triggers.size()) edit_trigger(&rules.triggers[n]);
  if (which == timers && n < rules.timers.size()) edit_timer(&rules.timers[n]);
  // The refill shows the new description, and the selection stays on the edited row.
  fill(which);
  lists[which]->SetFocus();
}

void automation_dialog::remove(kind which) {
  int row = lists[which]->GetSelection();
  if (row < 0) return;
  size_t n = (size_t)row;
  // Removal shifts later entries up, and fill then clamps the selection to the shorter list.
  if (which == aliases && n < rules.aliases.size()) rules.aliases.erase(rules.aliases.begin() + (long)n);
  if (which == triggers && n < rules.triggers.size()) rules.triggers.erase(rules.triggers.begin() + (long)n);
  if (which == timers && n < rules.timers.size()) rules.timers.erase(rules.timers.begin() + (long)n);
  fill(which);
  lists[which]->SetFocus();
}

bool automation_dialog::edit_alias(alias_rule* alias) {
  entry_dialog entry(this, "Alias");
  wxTextCtrl* name = field(&entry.dialog, entry.grid, "&Name:", "Alias name", alias->name);
  wxTextCtrl* expansion = field(&entry.dialog, entry.grid, "&Expansion ($1..$9, $*; ';' joins):", "Alias expansion",
                                alias->expansion);
  if (!entry.show(name)) return false;
  std::string new_name = bytes_of(name->GetValue());
  // A name must be one word and may not start with "//". "go north" or "//reader" is refused, and
  // the alias keeps its old name and expansion.
  if (new_name.empty() || new_name.find_first_of(" \t") != std::string::npos || new_name.compare(0, 2, "//") == 0) {
    complain(this, "An alias name is one word, not beginning with //.");
    return false;
  }
  alias->name = new_name;
  alias->expansion = bytes_of(expansion->GetValue());
  return true;
}

bool automation_dialog::edit_trigger(trigger_rule* rule) {
  entry_dialog entry(this, "Trigger");
  wxTextCtrl* pattern =
      field(&entry.dialog, entry.grid, "&Pattern (text, or /regex/):", "Trigger pattern", rule->pattern);
  wxTextCtrl* commands =
      field(&entry.dialog, entry.grid, "&Commands ($1..$9; ';' joins):", "Trigger commands", rule->commands);
  wxTextCtrl* colour = field(&entry.dialog, entry.grid, "&Highlight colour:", "Highlight colour", rule->highlight);
  colour->SetToolTip(colour_names());
  wxTextCtrl* sound = field(&entry.dialog, entry.grid, "&Sound:", "Trigger sound", rule->sound);
  wxCheckBox* line = flag(&entry.dialog, entry.flags, "Colour whole &line", "Colour whole line", rule->highlight_line);
  wxCheckBox* gag = flag(&entry.dialog, entry.flags, "&Gag (hide line)", "Gag", rule->gag);
  wxCheckBox* speak = flag(&entry.dialog, entry.flags, "Spea&k", "Speak", rule->speak);
  wxCheckBox* stop = flag(&entry.dialog, entry.flags, "S&top after this", "Stop after this", rule->stop);
  if (!entry.show(pattern)) return false;
  std::string text = bytes_of(pattern->GetValue());
  std::string error;
  line_pattern check;
  // The pattern is compiled into a throwaway line_pattern only to learn whether set accepts it
  // and, if not, why.
  if (!check.set(text, &error)) {
    complain(this, "Pattern " + text + " not usable: " + error + ".");
    return false;
  }
  std::string colour_name = bytes_of(colour->GetValue());
  // An empty colour means no highlight; any other name must have a colour code.
  if (!colour_name.empty() && colour_code(colour_name).empty()) {
    complain(this, "Unknown colour " + colour_name + "; the colours are " + colour_names() + ".");
    return false;
  }
  // Every field is written only after both checks pass, so a rejected edit leaves the whole rule
  // unchanged.
  rule->pattern = text;
  rule->commands = bytes_of(commands->GetValue());
  rule->highlight = colour_name;
  rule->sound = bytes_of(sound->GetValue());
  rule->highlight_line = line->GetValue();
  rule->gag = gag->GetValue();
  rule->speak = speak->GetValue();
  rule->stop = stop->GetValue();
  return true;
}

bool automation_dialog::edit_timer(timer_rule* timer) {
  entry_dialog entry(this, "Timer");
  wxStaticText* every = new wxStaticText(&entry.dialog, wxID_ANY, "&Every (seconds):");
  entry.grid->Add(every, 0, wxALIGN_CENTER_VERTICAL);
  wxSpinCtrl* seconds = new wxSpinCtrl(&entry.dialog, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                       wxSP_ARROW_KEYS, 1, 86400, timer->seconds, "Timer seconds");
  relate_label(every, seconds);
  entry.grid->Add(seconds, 0);
  wxTextCtrl* commands = field(&entry.dialog, entry.grid, "&Commands (';' joins):", "Timer commands", timer->commands);
  if (!entry.show(seconds)) return false;
  // An empty command field refuses the entry, and the interval is not stored either.
  if (commands->GetValue().empty()) {
    complain(this, "A timer needs commands to send.");
    return false;
  }
  timer->seconds = seconds->GetValue();
  timer->commands = bytes_of(commands->GetValue());
  return true;
}
