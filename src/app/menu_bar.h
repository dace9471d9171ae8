// The toolkit's menu bar built from the menu table, and its marks set from the settings.
#pragma once

#include <vector>

#include "app/menu_bar_spec.h"

class wxMenuBar;

wxMenuBar* build_menu_bar(const std::vector<menu_spec>& spec);
void apply_menu_marks(wxMenuBar* bar, const std::vector<menu_mark>& marks);
// The map size items follow the automap's visibility.
void enable_map_size_items(wxMenuBar* bar, bool automap_shown);
