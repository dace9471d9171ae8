// The framed bar of the panels that show points (hit points, mana, an enemy's health): a white
// frame with a centre line, a dark body with bright top and bottom rows up to the fill length.
#pragma once

#include "display/pixel_view.h"
#include "display/quor_rgb.h"

// width * current / maximum clamped to 0..width; a maximum below 1 counts as 1. Computed wide,
// so any pair of ints gives a length inside the bar.
int bar_fill_length(int width, long long current, long long maximum);

// The bar at (x, y), width w, height h, filled f pixels from the left (f outside 0..w is clamped).
void draw_meter_bar(const pixel_view& view, int x, int y, int w, int h, int f, quor_rgb bright, quor_rgb dark);
