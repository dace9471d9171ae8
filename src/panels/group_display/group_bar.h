// One small points bar of the group display, on plain pixel memory: a dark body with a bright top
// edge that fills in proportion to current / maximum, from the left or from the right, or shows
// the missing points instead (inverted).
#pragma once

#include "display/pixel_view.h"
#include "display/quor_rgb.h"

struct bar_colors {
  quor_rgb dark;
  quor_rgb bright;
};

inline constexpr bar_colors hp_bar_colors{quor_rgb(160, 0, 0), quor_rgb(255, 64, 128)};
inline constexpr bar_colors mana_bar_colors{quor_rgb(0, 64, 160), quor_rgb(64, 128, 255)};
inline constexpr bar_colors move_bar_colors{quor_rgb(192, 192, 0), quor_rgb(255, 255, 128)};

struct bar_look {
  // 1: fills from the left; 2: mirrored, fills from the right.
  int orientation = 1;
  bool inverted = false;
  // Stacked bars get dark edges on two sides; bars side by side a track line and end ticks.
  bool stacked = true;
};

// The filled length: current * length / maximum in 0..length; a maximum below 1 counts as 1.
int bar_fill(int current, int maximum, int length);

// The bar's box starts at (x, y), `length` wide and `height` high.
void draw_group_bar(const pixel_view& view, int x, int y, int length, int height, int current, int maximum,
                    const bar_colors& colors, const bar_look& look);
