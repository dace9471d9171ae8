// The automap panel around its renderer: the 21-pixel title strip ("  Map  ", "Combat!" or the
// area name) and the frame, in the theme's colour or flashing.
#pragma once

#include "display/glyph_table.h"
#include "display/pixel_view.h"
#include "display/quor_rgb.h"

struct automap_title_look {
  bool connected = false;
  bool combat = false;
  const char* area_name = "";
  quor_rgb frame_color;
};

// Draws the strip and the frame on the panel's whole back buffer (the renderer window covers
// the rest). font may be null: no title text.
void paint_automap_panel(const pixel_view& view, const glyph_table* font, const automap_title_look& look);
