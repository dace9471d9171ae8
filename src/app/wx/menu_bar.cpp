/*
 * Builds toolkit menus from the client's menu tables and keeps them in step. A whole bar is built
 * from menu_spec entries, and single menus from menu_item lists can replace or drop a titled menu
 * on the bar. Check marks and game entry states are applied to an existing bar by item id.
 */
#include "app/wx/menu_bar.h"
#include "app/wx/toolkit_text.h"

#include <wx/menu.h>

namespace {

wxString label_of(const char* label) { return toolkit_string(label); }

void append_plain(wxMenu* menu, bool check, int id, const wxString& label) {
  if (check)
    menu->AppendCheckItem(id, label);
  else
    menu->Append(id, label);
}

}  // namespace

wxMenu* build_menu(const std::vector<menu_item>& items) {
  // An empty list gives null, which replace_menu takes as a request to take the menu off the bar.
  if (items.empty()) return nullptr;
  wxMenu* menu = new wxMenu;
  for (const menu_item& item : items) {
    if (item.kind == menu_item::separator) {
      menu->AppendSeparator();
      continue;
    }
    append_plain(menu, item.kind == menu_item::check, item.id, label_of(item.label.c_str()));
    if (item.kind == menu_item::check) menu->Check(item.id, item.checked);
    if (!item.enabled) menu->Enable(item.id, false);
  }
  return menu;
}

bool replace_menu(wxMenuBar* bar, const char* title, const std::vector<menu_item>& items) {
  if (!bar) return false;
  int position = bar->FindMenu(label_of(title));
  if (position == wxNOT_FOUND) return false;
  // Replace and Remove hand back the old menu, which the bar no longer owns, so it is deleted
  // here.
  if (wxMenu* menu = build_menu(items))
    delete bar->Replace((size_t)position, menu, label_of(title));
  else
    delete bar->Remove((size_t)position);
  return true;
}

wxMenuBar* build_menu_bar(const std::vector<menu_spec>& spec) {
  wxMenuBar* bar = new wxMenuBar;
  for (const menu_spec& menu_data : spec) {
    wxMenu* top = new wxMenu;
    // The menu being filled and, inside a submenu, the one it belongs to.
    wxMenu* current = top;
    wxString submenu_title;
    for (const menu_entry& e : menu_data.entries) {
      switch (e.kind) {
        case menu_kind::normal:
        case menu_kind::check:
          append_plain(current, e.kind == menu_kind::check, e.id, label_of(e.label));
          break;
        case menu_kind::radio:
          current->AppendRadioItem(e.id, label_of(e.label));
          break;
        case menu_kind::separator:
          current->AppendSeparator();
          break;
        // Entries up to the next submenu_end go into this fresh menu, which is attached to the top
        // menu under the saved title when that end is reached.
        case menu_kind::submenu_begin:
          current = new wxMenu;
          submenu_title = label_of(e.label);
          break;
        case menu_kind::submenu_end:
          top->AppendSubMenu(current, submenu_title);
          current = top;
          break;
      }
    }
    bar->Append(top, label_of(menu_data.title));
  }
  // The not_connected entry is built disabled.
  if (wxMenuItem* item = bar->FindItem(menu_ids::not_connected)) item->Enable(false);
  return bar;
}

void apply_menu_marks(wxMenuBar* bar, const std::vector<menu_mark>& marks) {
  if (!bar) return;
  for (const menu_mark& mark : marks)
    if (wxMenuItem* item = bar->FindItem(mark.id)) item->Check(mark.checked);
}

void apply_game_entry_states(wxMenuBar* bar, const std::vector<menu_entry_state>& states,
                             std::vector<menu_entry_state>& shown) {
  if (!bar) return;
  for (size_t i = 0; i < states.size(); i++) {
    const menu_entry_state& state = states[i];
    wxMenuItem* item = bar->FindItem(state.id);
    if (!item) continue;
    // An entry counts as known only when shown has the same id at the same position; otherwise its
    // enabled state is applied regardless. For an unknown entry the label is compared with the one
    // find_menu_entry gives for the id, so only differing labels are set.
    bool known = i < shown.size() && shown[i].id == state.id;
    if (!known || shown[i].enabled != state.enabled) item->Enable(state.enabled);
    if (known ? shown[i].label != state.label : state.label != find_menu_entry(state.id)->label)
      item->SetItemLabel(label_of(state.label.c_str()));
  }
  // shown now mirrors states, including ids the bar did not have.
  shown = states;
}
