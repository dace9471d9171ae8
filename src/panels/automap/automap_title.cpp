/*
 * Paints the automap panel's chrome onto its back buffer: a black 20-pixel title strip with the
 * area name, "Combat!" or "  Map  ", the frame in the look's colour, and a separator line under
 * the strip.
 */
#include "panels/automap/automap_title.h"

#include <algorithm>

#include "display/pixel_draw.h"

void paint_automap_panel(const pixel_view& view, const glyph_table* font, const automap_title_look& look) {
  int w = view.width, h = view.height;
  pixel_draw::filled_rectangle(view, 1, 1, w - 2, 20, color_black);
  if (font) {
    const char* title = look.area_name ? look.area_name : "";
    quor_rgb color = color_white;
    int x = 4;
    if (!look.connected || look.combat) {
      int combat_width = 0, ignored = 0;
      pixel_draw::text_extent(*font, "Combat!", &combat_width, &ignored);
      // "  Map  " is also placed with the width of "Combat!", so both titles start at the same x,
      // never less than 5.
      x = std::max(w / 2 - combat_width / 2, 5);
      title = look.connected ? "Combat!" : "  Map  ";
      if (look.connected) color = quor_rgb(255, 128, 128);
    }
    int tw = 0, th = 0;
    pixel_draw::text_extent(*font, title, &tw, &th);
    pixel_draw::text_transparent(view, *font, title, x, (20 - th) / 2 + 1, color);
  }
  pixel_draw::line(view, 0, 0, w - 1, 0, look.frame_color);
  pixel_draw::line(view, 0, h - 1, w - 1, h - 1, look.frame_color);
  pixel_draw::line(view, 0, 0, 0, h - 1, look.frame_color);
  pixel_draw::line(view, w - 1, 0, w - 1, h - 1, look.frame_color);
  pixel_draw::line(view, 0, 21, w - 1, 21, look.frame_color);
  // Blackening the four corner pixels rounds off the frame's corners.
  for (int x : {0, w - 1})
    for (int y : {0, h - 1}) pixel_draw::set_pixel(view, x, y, color_black);
}
