// What the direction buttons' controller asks of its eleven buttons.
#pragma once

#include "panels/button_bar_view.h"

class direction_buttons_view : public button_bar_view {
 public:
  virtual void set_button(int index, bool highlighted, bool enabled) = 0;
};
