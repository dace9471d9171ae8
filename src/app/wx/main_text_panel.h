// The main text window as a panel of the frame, and as the view the commands, keys and tags use.
#pragma once

#include "app/main_text_view.h"
#include "panels/panel.h"

class quor_main_window;

class main_text_panel : public panel, public main_text_view {
 public:
  explicit main_text_panel(quor_main_window& display) : display(display) {}

  // The panel.
  const char* name() const override;
  void on_setting(setting_id id, int value) override;
  void flash() override;
  void on_text_font() override;
  layout_request wanted() const override { return {layout_slot::main_text, 0, 0}; }
  // A new place ends any scrollback hold: the newest text shows.
  void place(int x, int y, int width, int height) override;

  // The view.
  bool is_held() override;
  void hold_view() override;
  void page_up() override;
  void page_down() override;
  void scroll_up(int lines) override;
  void scroll_down(int lines) override;
  bool has_selection() override;
  void reset_selection() override;
  void clear_display() override;
  void debug_fill() override;
  void suspend_updates() override;
  void resume_updates() override;
  int get_scroll_position() override;
  void set_scroll_position(int position) override;
  void start_color_flash(const char* arguments) override;

 private:
  quor_main_window& display;
};
