// What a button bar's controller asks of its buttons, each by its index in the bar's own order.
#pragma once

#include "panels/button_place.h"

class button_bar_view {
 public:
  virtual ~button_bar_view() = default;
  virtual void place_button(const button_place& place) = 0;
  // A button that shows is drawn at once.
  virtual void show_button(int index, bool shown) = 0;
  virtual void flash_buttons() = 0;
  // The theme or the button fonts changed.
  virtual void refresh_looks() = 0;
};
