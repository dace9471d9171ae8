// "Aliases, Triggers and Timers": the player's automation in three lists with add, edit and
// remove buttons and a check box per rule for switching it on and off. Works on a copy of the
// rules; OK hands the copy back. Every control has a name and a keyboard path (Tab, Space,
// Enter and the underlined letters).
#pragma once

#include <wx/dialog.h>

#include "config/automation_rules.h"

class wxCheckListBox;
class wxNotebook;

class automation_dialog : public wxDialog {
 public:
  automation_dialog(wxWindow* parent, const automation_rules& rules);
  const automation_rules& edited() const { return rules; }

 private:
  enum kind { aliases, triggers, timers };
  wxWindow* make_page(wxNotebook* book, kind which, const wxString& title);
  void fill(kind which);
  void add(kind which);
  void edit(kind which);
  void remove(kind which);
  void checked(kind which, int row);
  // The entry dialog of one rule; false when cancelled or left incomplete.
  bool edit_alias(alias_rule* alias);
  bool edit_trigger(trigger_rule* rule);
  bool edit_timer(timer_rule* timer);

  automation_rules rules;
  wxCheckListBox* lists[3] = {};
};
