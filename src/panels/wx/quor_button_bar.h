// The buttons of a bar as children of the frame, driven by the bar's controller through its view.
#pragma once

#include <vector>

#include "panels/button_bar_view.h"

template <typename view, typename button>
class quor_button_bar : public view {
 public:
  void place_button(const button_place& place) override {
    buttons[place.index]->set_geometry(place.x, place.y, place.width, place.height);
  }
  void show_button(int index, bool shown) override {
    buttons[index]->Show(shown);
    if (shown) buttons[index]->redraw_now();
  }
  void flash_buttons() override {
    for (button* b : buttons) b->start_flash();
  }
  void refresh_looks() override {
    for (button* b : buttons) b->refresh_looks();
  }

 protected:
  std::vector<button*> buttons;
};
