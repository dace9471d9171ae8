/*
 * Renders a text or function-key button's looks into button_images. Each look is a face with a
 * raised or sunken bevel, an optional outline and text, coloured from one of the theme's border,
 * fill and text triples. Both render functions resize all look_count images before drawing, so a
 * button's images share one size. Pressed looks are sunken; normal, hover and disabled looks are
 * raised.
 */
#include "panels/button_looks.h"

#include <algorithm>
#include <cstring>

#include "display/pixel_draw.h"
#include "panels/image_button_model.h"

namespace button_looks {

namespace {

enum { label_max_characters = 254 };

using entry = button_theme::entry;

// One of the theme's (border, fill, text) sets, named by its border entry.
struct color_set {
  quor_rgb border;
  quor_rgb fill;
  quor_rgb text;
};

color_set set_of(const button_theme& theme, entry border) {
  // Relies on the theme keeping each set's fill and text entries directly after its border entry.
  return color_set{theme[border], theme[(entry)(border + 1)], theme[(entry)(border + 2)]};
}

// Adds half the channel plus 48, capped at 255: 100 becomes 198, 200 becomes 255.
int light_channel(int c) { return std::min((3 * c + 96) / 2, 255); }

void draw_face_and_label(const pixel_view& view, const color_set& colors, int kind, bool with_outline,
                         const glyph_table& font, const char* text) {
  face(view, colors.fill, kind);
  if (with_outline) outline(view, colors.border);
  label(view, font, text, colors.text);
}

}  // namespace

quor_rgb bevel_dark(quor_rgb c) { return quor_rgb(c.red / 2, c.green / 2, c.blue / 2); }

quor_rgb bevel_light(quor_rgb c) {
  return quor_rgb(light_channel(c.red), light_channel(c.green), light_channel(c.blue));
}

void face(const pixel_view& view, quor_rgb color, int kind) {
  pixel_draw::clear(view, color);
  // Any other kind is a flat face with no bevel.
  if (kind != raised && kind != sunken) return;
  int w = view.width;
  int h = view.height;
  quor_rgb top_left = kind == raised ? bevel_light(color) : bevel_dark(color);
  quor_rgb bottom_right = kind == raised ? bevel_dark(color) : bevel_light(color);
  // Each edge is two pixels thick, the inner line one pixel shorter at each end, so the light and
  // dark bands meet in a stepped diagonal at the top-right and bottom-left corners, and (0, 0)
  // keeps the face colour.
  pixel_draw::line(view, 0, 1, 0, h - 1, top_left);
  pixel_draw::line(view, 1, 1, 1, h - 2, top_left);
  pixel_draw::line(view, 1, 0, w - 1, 0, top_left);
  pixel_draw::line(view, 1, 1, w - 2, 1, top_left);
  pixel_draw::line(view, w - 1, 1, w - 1, h - 1, bottom_right);
  pixel_draw::line(view, w - 2, 2, w - 2, h - 2, bottom_right);
  pixel_draw::line(view, 1, h - 1, w - 1, h - 1, bottom_right);
  pixel_draw::line(view, 2, h - 2, w - 2, h - 2, bottom_right);
}

void outline(const pixel_view& view, quor_rgb color) {
  pixel_draw::corner_cut_frame(view, color, view.width, view.height);
}

int label_fit(const glyph_table& font, const char* text, int width) {
  // Counts bytes: text_char_width reports in n how many bytes the character at that point takes,
  // so a character is kept or cut whole.
  size_t length = strlen(text);
  size_t count = 0;
  int used = 0;
  for (int characters = 0; count < length && characters < label_max_characters; characters++) {
    size_t n;
    used += font.text_char_width(text + count, length - count, &n);
    // One pixel is kept free on each side: at width 40 with 8-pixel characters four fit (32), and
    // a fifth would reach 40, past 38.
    if (used > width - 2) break;
    count += n;
  }
  // Too narrow for anything: the first character whole.
  if (count == 0 && length) font.text_char_width(text, length, &count);
  return (int)count;
}

void label(const pixel_view& view, const glyph_table& font, const char* text, quor_rgb color) {
  if (!text || !text[0]) return;
  // Cut to the bytes that fit, then centred; the max with 0 keeps an over-wide label at the left
  // edge instead of off it.
  std::string shown(text, (size_t)label_fit(font, text, view.width));
  int text_width = 0;
  int text_height = 0;
  pixel_draw::text_extent(font, shown.c_str(), &text_width, &text_height);
  int x = std::max(view.width / 2 - text_width / 2, 0);
  int y = std::max(view.height / 2 - text_height / 2, 0);
  pixel_draw::text_transparent(view, font, shown.c_str(), x, y, color);
}

void render_text_button(button_image* images, int width, int height, const button_theme& theme,
                        const glyph_table& font, const text_button_look& look) {
  for (int i = 0; i < look_count; i++) images[i].resize(width, height);
  const char* text = look.label.c_str();
  color_set pressed = set_of(theme, entry::pressed_border);
  // Toggles take their pressed looks from the toggled entries, other buttons from the pressed
  // entries; only the hover look is outlined.
  if (look.toggle) {
    draw_face_and_label(images[look_pressed].view(), set_of(theme, entry::toggled_border), sunken, false, font, text);
    draw_face_and_label(images[look_pressed_hover].view(), set_of(theme, entry::toggled_hover_border), sunken, true,
                        font, text);
  } else {
    draw_face_and_label(images[look_pressed].view(), pressed, sunken, false, font, text);
    draw_face_and_label(images[look_pressed_hover].view(), pressed, sunken, true, font, text);
  }
  // highlight changes only the normal and hover looks; pressed and disabled looks ignore it.
  entry normal = look.highlight ? entry::highlighted_border : entry::plain_border;
  entry hover = look.highlight ? entry::highlighted_hover_border : entry::plain_hover_border;
  draw_face_and_label(images[look_normal].view(), set_of(theme, normal), raised, false, font, text);
  draw_face_and_label(images[look_normal_hover].view(), set_of(theme, hover), raised, true, font, text);
  draw_face_and_label(images[look_disabled].view(), set_of(theme, entry::disabled_border), raised, false, font, text);
}

namespace {

void fkey_image(const pixel_view& view, const color_set& colors, int kind, bool with_outline,
                const glyph_table& small_font, const glyph_table& medium_font, const fkey_button_look& look) {
  face(view, colors.fill, kind);
  if (with_outline) outline(view, colors.border);
  int name_width = 0;
  int name_height = 0;
  // The name is measured so the first label line starts one pixel below it; the second line sits
  // one pixel closer than the font's line height.
  pixel_draw::text_extent(small_font, look.key_name.c_str(), &name_width, &name_height);
  pixel_draw::text_transparent(view, small_font, look.key_name.c_str(), 2, 2, color_white);
  // Without a label the key shows only its name.
  if (!look.label_shown) return;
  int y = name_height + 1;
  pixel_draw::text_transparent(view, medium_font, look.line1.c_str(), 2, y, colors.text);
  pixel_draw::text_transparent(view, medium_font, look.line2.c_str(), 2, y + medium_font.line_height() - 1,
                               colors.text);
}

}  // namespace

void render_fkey_button(button_image* images, int width, int height, const button_theme& theme,
                        const glyph_table& small_font, const glyph_table& medium_font, const fkey_button_look& look) {
  for (int i = 0; i < look_count; i++) images[i].resize(width, height);
  color_set pressed = set_of(theme, entry::pressed_border);
  // Both pressed looks are the same, outline included, so a pressed key does not change as the
  // pointer crosses it.
  fkey_image(images[look_pressed].view(), pressed, sunken, true, small_font, medium_font, look);
  fkey_image(images[look_pressed_hover].view(), pressed, sunken, true, small_font, medium_font, look);
  // A labelled key uses the highlighted sets; a blank one draws its normal look with the disabled
  // set.
  if (look.label_shown) {
    fkey_image(images[look_normal].view(), set_of(theme, entry::highlighted_border), raised, false, small_font,
               medium_font, look);
    fkey_image(images[look_normal_hover].view(), set_of(theme, entry::highlighted_hover_border), raised, true,
               small_font, medium_font, look);
  } else {
    fkey_image(images[look_normal].view(), set_of(theme, entry::disabled_border), raised, false, small_font,
               medium_font, look);
    // A blank key still answers the pointer: the plain face with the plain hover outline.
    color_set hover = set_of(theme, entry::plain_border);
    hover.border = theme[entry::plain_hover_border];
    fkey_image(images[look_normal_hover].view(), hover, raised, true, small_font, medium_font, look);
  }
  // Uses the disabled set without outline, as a blank key's normal look does, so for a blank key
  // the two match.
  fkey_image(images[look_disabled].view(), set_of(theme, entry::disabled_border), raised, false, small_font,
             medium_font, look);
}

}  // namespace button_looks
