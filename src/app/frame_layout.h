// The main frame's hand-made layout: every panel's place from the client size, the layout
// setting and what each panel asks for. No toolkit: the frame applies the result.
#pragma once

#include <vector>

#include "panels/panel.h"

struct panel_placement {
  bool placed = false;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  // Not wanted in this connection's mode (a game panel in plain mode): the frame hides it.
  bool withheld = false;
};

// layout: 0 embedded, 1 left top, 2 left bottom. The result has one entry per request, in order.
// In the embedded layout the left column's panels live inside the main text and are not placed.
std::vector<panel_placement> lay_out_panels(int width, int height, int layout,
                                            const std::vector<layout_request>& requests);
