// The looks of the channel window's tabs and paging buttons, drawn without the toolkit: a flat
// face, the label in the tab's own colour and an outline open at the bottom toward the page.
#pragma once

#include "display/glyph_table.h"
#include "display/themes.h"
#include "panels/button_image.h"

namespace tab_looks {

// 0 selected, 1 unseen text, 2 normal.
int tab_state(bool selected, bool unseen);

// All five images show the tab's state: a tab changes looks by its marks, not by the mouse.
void render_tab(button_image* images, int width, int height, const button_theme& theme, const glyph_table& font,
                const char* label, int state);
// A paging button: state 0 a falling white stroke on the highlighted face, else a rising grey
// stroke on the toggled face.
void render_paging_button(button_image* images, int width, int height, const button_theme& theme, int state);

}  // namespace tab_looks
