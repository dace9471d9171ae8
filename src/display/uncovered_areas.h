// The parts of a window's area that its child windows leave uncovered. A copy through a client
// context draws over the children too, and they show black until they paint again: the copy
// goes to these parts only.
#pragma once

#include <vector>

struct area_rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// Disjoint rectangles whose union is the area less every cover; empty covers change nothing.
std::vector<area_rect> uncovered_areas(const area_rect& area, const std::vector<area_rect>& covers);
