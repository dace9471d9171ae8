// Layout, drawing and pointer handling of the status bar on a pixel view, in a glyph font.
#pragma once

#include "display/animation_counter.h"
#include "display/glyph_table.h"
#include "display/pixel_view.h"
#include "panels/status_bar/status_bar_model.h"

struct status_bar_layout {
  // The sky bar's left edge; the icons fill the space before it.
  static const int sky_left = 100;
  // A sky bar never gets narrower than this; the text areas move out to the right instead.
  static const int sky_min_width = 21;

  int text_y = 0;
  int ping_x = 0, ping_right = 0;
  int time_x = 0, time_right = 0;
  int lock_x = 0, lock_right = 0;
  // Where the sky bar goes, in the status bar's coordinates.
  int sky_x = sky_left, sky_y = 1, sky_width = 1, sky_height = 1;

  // Lock icon at the right edge, then the ping and time areas leftwards, the sky bar in between.
  void compute(int width, int height, int lock_width, const glyph_table& font);
};

// The images the bar draws; any may be null (not decoded) and is then left out.
struct status_bar_images {
  const pixel_view* icons[status_bar_model::icon_count] = {};
  const pixel_view* lock = nullptr;
};

// held: the main text holds its view (the scroll lock is on).
void paint_status_bar(const pixel_view& view, const status_bar_model& model, const status_bar_layout& layout,
                      const glyph_table& font, const status_bar_images& images, bool held, int border_sides,
                      const animation_counter& flash);

// The tooltip for the pointer at x, or null.
const char* status_bar_tooltip(const status_bar_model& model, const status_bar_layout& layout, int x, bool held);
// A left press at x releases the scroll lock while it is on.
bool status_bar_lock_hit(const status_bar_layout& layout, int x, bool held);
