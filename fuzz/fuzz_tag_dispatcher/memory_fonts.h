// Fonts without a display, for the drivers.
#pragma once

#include "display/glyph_table.h"

// Every printable byte a block of one size, with a coverage that varies by byte.
glyph_table block_font(int width, int height, int shade_step);

// Glyphs of three widths, so label fitting and splitting meet uneven text.
glyph_table mixed_font();
