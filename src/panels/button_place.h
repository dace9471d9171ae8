// Where a bar puts one of its buttons.
#pragma once

struct button_place {
  int index;  // 0-based, in the bar's own order
  int x;
  int y;
  int width;
  int height;
};
