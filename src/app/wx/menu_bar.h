// The toolkit's menu bar built from the menu table, and its marks set from the settings.
#pragma once

#include <vector>

#include "app/menu_bar_spec.h"

class wxMenuBar;

wxMenuBar* build_menu_bar(const std::vector<menu_spec>& spec);
void apply_menu_marks(wxMenuBar* bar, const std::vector<menu_mark>& marks);
// The game panels' entries as game_entry_states() has them; only those that differ from
// `shown` change, which then holds what the bar shows.
void apply_game_entry_states(wxMenuBar* bar, const std::vector<menu_entry_state>& states,
                             std::vector<menu_entry_state>& shown);
