// What the hint buttons' controller asks of its twelve buttons.
#pragma once

#include "panels/button_bar_view.h"
#include "panels/hint_buttons/hint_buttons_model.h"

class hint_buttons_view : public button_bar_view {
 public:
  // Its label, command, highlight and whether it is enabled.
  virtual void set_button(int index, const hint_button& hint) = 0;
};
