/*
 * Lays out, paints and hit-tests the status bar on a pixel view with no window code. compute
 * places the lock, ping and time areas from the right edge and leaves the gap to sky_left for the
 * sky bar. The paint, tooltip and lock-hit functions then read those same coordinates. The icon
 * positions are fixed by icon_x, each 18 pixels apart from x 2.
 */
#include "panels/status_bar/status_bar_painter.h"

#include <cstdio>

#include "display/pixel_draw.h"
#include "panels/status_border.h"

namespace {

const char* const icon_tooltips[status_bar_model::icon_count] = {
    "You are not wielding anything.", "You are asleep.", "Spell 'burning hands'", "Spell 'shocking grasp'",
    "Spell 'sickening touch'"};

int icon_x(int i) { return 2 + 18 * i; }

bool inside(int value, int low, int high) { return value >= low && value <= high; }

}  // namespace

void status_bar_layout::compute(int W, int H, int lock_width, const glyph_table& font) {
  lock_right = W;
  lock_x = W - lock_width;
  int tw = 0, th = 0;
  // Sample strings fix the widths of the text areas, so their positions do not shift with the
  // values shown.
  pixel_draw::text_extent(font, "00000 ms", &tw, &th);
  text_y = (H - th) / 2;
  ping_right = lock_x - 10;
  ping_x = ping_right - tw;
  int tt = 0, unused = 0;
  pixel_draw::text_extent(font, "00:00 pm", &tt, &unused);
  time_right = ping_x - 10;
  time_x = time_right - tt;
  int sky_right = time_x - 10;
  // With a sky narrower than 21, everything to its right moves right and may pass the bar's edge.
  // Say W is 200, the lock is 21 wide and each text 56 wide: then sky_right is 37, shift is 84 and
  // the sky gets exactly 21.
  if (sky_right - sky_left <= sky_min_width - 1) {
    int shift = sky_left + sky_min_width - sky_right;
    sky_right += shift;
    time_x += shift;
    time_right += shift;
    ping_x += shift;
    ping_right += shift;
    lock_x += shift;
    lock_right += shift;
  }
  sky_x = sky_left;
  sky_y = 1;
  sky_width = sky_right - sky_left;
  sky_height = H - 2 > 1 ? H - 2 : 1;
}

void paint_status_bar(const pixel_view& view, const status_bar_model& model, const status_bar_layout& layout,
                      const glyph_table& font, const status_bar_images& images, bool held, int border_sides,
                      const animation_counter& flash) {
  pixel_draw::clear(view, color_black);
  if (model.ping_count > 0) {
    char text[32];
    // %5d right-aligns up to five digits in the space measured for "00000 ms"; nothing is drawn
    // before the first answer.
    snprintf(text, sizeof text, "%5d ms", model.ping_average);
    pixel_draw::text_transparent(view, font, text, layout.ping_x, layout.text_y, color_green);
  }
  int width = 0, height = 0;
  pixel_draw::text_extent(font, model.time_text.contents(), &width, &height);
  // The time text is right-aligned against time_right, whatever its length.
  pixel_draw::text_transparent(view, font, model.time_text.contents(), layout.time_right - width, layout.text_y,
                               model.time_color);
  // The images have transparent corners: drawn as over the black background.
  if (held && images.lock) pixel_draw::copy_nuke_alpha(view, *images.lock, layout.lock_x, 0);
  for (int i = 0; i < status_bar_model::icon_count; i++)
    if (model.icons[i] && images.icons[i]) pixel_draw::copy_nuke_alpha(view, *images.icons[i], icon_x(i), 2);
  // The border goes last so it lies over the text and images.
  status_border::draw(view, border_sides, flash);
}

const char* status_bar_tooltip(const status_bar_model& model, const status_bar_layout& layout, int x, bool held) {
  for (int i = 0; i < status_bar_model::icon_count; i++)
    if (inside(x, icon_x(i), icon_x(i) + 17)) return model.icons[i] ? icon_tooltips[i] : nullptr;
  if (inside(x, layout.ping_x, layout.ping_right))
    return "This is the round trip server ping time.\nValues above 500 ms indicate network lag.";
  if (inside(x, layout.time_x, layout.time_right)) return "This is the in-game time of day.";
  if (held && inside(x, layout.lock_x, layout.lock_right)) return "Scrolling is locked (click to unlock).";
  return nullptr;
}

bool status_bar_lock_hit(const status_bar_layout& layout, int x, bool held) {
  return held && inside(x, layout.lock_x, layout.lock_right);
}
