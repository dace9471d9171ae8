// A popup window without a window, for tests and fuzz targets: it remembers whether it shows,
// where it stands and how its toggle button looks. The text it shows is the subclass's.
#pragma once

#include "panels/popups/popup_set.h"

class popup_window_double : public popup_window_view {
 public:
  bool is_shown() const override { return shown; }
  void show() override { shown = true; }
  void hide() override { shown = false; }
  void move(int x, int y) override {
    at.x = x;
    at.y = y;
  }
  void set_client_size(int w, int h) override {
    at.width = w;
    at.height = h;
  }
  popup_rect geometry() const override { return at; }
  void set_button_state(int s) override { button_state = s; }
  void set_button_shown(bool s) override { button_shown = s; }
  void place_button(const popup_rect& r) override { button_at = r; }
  void flash_button() override { flashes++; }
  void refresh_button_looks() override { refreshes++; }
  void text_font_changed() override { font_changes++; }

  popup_rect at;
  bool shown = false;
  int button_state = -1;
  bool button_shown = false;
  popup_rect button_at;
  int flashes = 0;
  int refreshes = 0;
  int font_changes = 0;
};
