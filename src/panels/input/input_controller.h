// The command line's panel without its window: the services the other panels and the commands
// use, the history set of each stage of the connection, its height, and Ctrl+Shift+[ / ] that
// make it lower or taller.
#pragma once

#include "panels/input/input_view.h"
#include "panels/panel.h"

class input_controller : public panel {
 public:
  static constexpr int height_step = 12;
  static constexpr int lowest_height = 24;

  void set_view(input_view* window) { view = window; }

  const char* name() const override;
  void attach(panel_context& context) override;
  void on_connection(connection_event event) override;
  void flash() override;
  void on_text_font() override;
  layout_request wanted() const override;
  void place(int x, int y, int width, int height) override;
  void hide() override;

 private:
  void step_height(int delta);

  input_view* view = nullptr;
  VConfig* settings = nullptr;
};
