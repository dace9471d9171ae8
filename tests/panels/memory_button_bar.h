// A button bar in memory for the bars' controller tests: what each button was last told.
#pragma once

#include <vector>

#include "panels/button_bar_view.h"

template <typename view>
class memory_button_bar : public view {
 public:
  explicit memory_button_bar(int count) : places(count), shown(count, false) {}
  void place_button(const button_place& place) override { places[place.index] = place; }
  void show_button(int index, bool on) override {
    shown[index] = on;
    if (on) drawn++;
  }
  void flash_buttons() override { flashes++; }
  void refresh_looks() override { refreshes++; }

  int shown_count() const {
    int n = 0;
    for (bool on : shown) n += on;
    return n;
  }

  std::vector<button_place> places;
  std::vector<bool> shown;
  int drawn = 0;
  int flashes = 0;
  int refreshes = 0;
};
