/*
 * Draws the channel tabs and paging buttons into button images. All five images get the same
 * picture, so hovering or pressing does not change the look. A tab's state picks its face, text
 * and edge colours; its outline leaves the bottom edge open.
 */
#include "panels/channel_window/tab_looks.h"

#include "display/pixel_draw.h"
#include "panels/button_looks.h"
#include "panels/image_button_model.h"

namespace tab_looks {

namespace {

const quor_rgb white(255, 255, 255);
const quor_rgb black(0, 0, 0);
const quor_rgb grey128(128, 128, 128);
const quor_rgb grey192(192, 192, 192);

// The sides are two pixels wide and the top one pixel. The pixels at (2,1) and (w-3,1) fill the
// inner corners, and the outer top corners are set black last so the lines cannot cover them.
void tab_outline(const pixel_view& view, quor_rgb color) {
  int w = view.width, h = view.height;
  pixel_draw::line(view, 0, 0, 0, h - 1, color);
  pixel_draw::line(view, 1, 0, 1, h - 1, color);
  pixel_draw::line(view, w - 1, 0, w - 1, h - 1, color);
  pixel_draw::line(view, w - 2, 0, w - 2, h - 1, color);
  pixel_draw::line(view, 0, 0, w - 1, 0, color);
  pixel_draw::set_pixel(view, 2, 1, color);
  pixel_draw::set_pixel(view, w - 3, 1, color);
  pixel_draw::set_pixel(view, 0, 0, black);
  pixel_draw::set_pixel(view, w - 1, 0, black);
}

}  // namespace

// Selection wins over unseen text: (false, true) gives 1, and (true, true) gives 0.
int tab_state(bool selected, bool unseen) { return selected ? 0 : unseen ? 1 : 2; }

void render_tab(button_image* images, int width, int height, const button_theme& theme, const glyph_table& font,
                const char* label, int state) {
  quor_rgb face = state == 0 ? theme[button_theme::highlighted_fill] : theme[button_theme::toggled_fill];
  // The text is the theme's highlighted colour in state 0, pure red in state 1, and light grey in
  // state 2. Only state 0 uses the highlighted face and a white edge.
  quor_rgb text = state == 0 ? theme[button_theme::highlighted_text] : state == 1 ? quor_rgb(255, 0, 0) : grey192;
  quor_rgb edge = state == 0 ? white : grey128;
  for (int i = 0; i < look_count; i++) {
    images[i].resize(width, height);
    const pixel_view& view = images[i].view();
    button_looks::face(view, face, button_looks::flat);
    // The label is drawn before the outline, so a label that reaches the sides is overdrawn by the
    // edge.
    button_looks::label(view, font, label, text);
    tab_outline(view, edge);
  }
}

void render_paging_button(button_image* images, int width, int height, const button_theme& theme, int state) {
  for (int i = 0; i < look_count; i++) {
    images[i].resize(width, height);
    const pixel_view& view = images[i].view();
    int w = view.width, h = view.height;
    // The stroke stays 3 pixels in from each edge. In a 12x12 image, state 0 runs from (3,3) to
    // (8,8), and any other state from (3,8) to (8,3).
    if (state == 0) {
      button_looks::face(view, theme[button_theme::highlighted_fill], button_looks::flat);
      button_looks::outline(view, white);
      pixel_draw::line(view, 3, 3, w - 4, h - 4, white);
    } else {
      button_looks::face(view, theme[button_theme::toggled_fill], button_looks::flat);
      button_looks::outline(view, grey192);
      pixel_draw::line(view, 3, h - 4, w - 4, 3, grey192);
    }
  }
}

}  // namespace tab_looks
