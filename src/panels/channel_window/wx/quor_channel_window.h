// The tabbed channel window's toolkit side above the main text: one tab and text page per channel
// (children of the frame), the placeholder pair shown while there is no channel, and the free
// paging button. The channels and where everything goes are the controller's.
#pragma once

#include <memory>

#include "panels/channel_window/channel_window_controller.h"

class quor_ansi_display;
class quor_channel_button;
class quor_channel_paging_button;
class wxWindow;

class quor_channel_window : public channel_window_view {
 public:
  // The view keeps its controller: both go with the frame, the controller after the view.
  quor_channel_window(wxWindow* parent, std::unique_ptr<channel_window_controller> controller);
  ~quor_channel_window() override;
  channel_window_controller& controller() { return *control; }

  std::unique_ptr<channel_window_page> make_page(const char* name, bool is_all) override;
  channel_window_page& placeholder() override { return *placeholder_pair; }
  void place_paging_button(const strip_rect& at) override;
  void show_paging_button(bool shown) override;
  void set_paging_look(int state) override;
  void refresh_paging_looks() override;
  void tab_text_size(int* width, int* height) override;
  void focus_main() override;

 private:
  wxWindow* parent;
  std::unique_ptr<channel_window_page> placeholder_pair;
  quor_channel_paging_button* paging_button = nullptr;
  std::unique_ptr<channel_window_controller> control;
};
