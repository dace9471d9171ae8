// The toolkit's menu bar built from the menu table, its marks set from the settings, and the
// menus made while the client runs (Vote, Popups) built from their items.
#pragma once

#include <vector>

#include "app/menu_bar_spec.h"
#include "app/menu_item.h"

class wxMenu;
class wxMenuBar;

wxMenuBar* build_menu_bar(const std::vector<menu_spec>& spec);
// A menu of the items, or null for none.
wxMenu* build_menu(const std::vector<menu_item>& items);
// The bar's menu of that title made again from the items (taken off the bar when there are
// none); false when the bar has no such menu.
bool replace_menu(wxMenuBar* bar, const char* title, const std::vector<menu_item>& items);
void apply_menu_marks(wxMenuBar* bar, const std::vector<menu_mark>& marks);
// The game panels' entries as game_entry_states() has them; only those that differ from
// `shown` change, which then holds what the bar shows.
void apply_game_entry_states(wxMenuBar* bar, const std::vector<menu_entry_state>& states,
                             std::vector<menu_entry_state>& shown);
