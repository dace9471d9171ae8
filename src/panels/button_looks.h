// The looks of the buttons, drawn without the toolkit: bevelled faces, outlines, centred labels,
// and the five images of a text button and of a function-key button in a button theme.
#pragma once

#include <string>

#include "display/glyph_table.h"
#include "display/pixel_view.h"
#include "display/themes.h"
#include "panels/button_image.h"

namespace button_looks {

enum bevel { flat = 0, raised = 1, sunken = 2 };

// Clears to the colour; a raised face is light on the top and left and dark on the bottom and
// right, a sunken one the reverse.
void face(const pixel_view& view, quor_rgb color, int kind);
quor_rgb bevel_dark(quor_rgb color);
quor_rgb bevel_light(quor_rgb color);
// Lines along the four edges with black corner pixels.
void outline(const pixel_view& view, quor_rgb color);
// How many leading bytes of the label are drawn: the longest prefix of whole characters (at most
// 254 characters) no wider than the button less 2, but at least one character.
int label_fit(const glyph_table& font, const char* label, int width);
// The fitting prefix, centred (never left of or above the edge), over what is there.
void label(const pixel_view& view, const glyph_table& font, const char* text, quor_rgb color);

struct text_button_look {
  std::string label;
  bool toggle = false;
  bool highlight = true;
};

// The five images (button_look order) of a labelled button, each resized to width x height.
void render_text_button(button_image* images, int width, int height, const button_theme& theme,
                        const glyph_table& font, const text_button_look& look);

struct fkey_button_look {
  std::string key_name;  // "F1" .. "F8"
  std::string line1;
  std::string line2;
  bool label_shown = false;
};

// The key name small and white at the top left, the label's two lines below it.
void render_fkey_button(button_image* images, int width, int height, const button_theme& theme,
                        const glyph_table& small_font, const glyph_table& medium_font, const fkey_button_look& look);

}  // namespace button_looks
