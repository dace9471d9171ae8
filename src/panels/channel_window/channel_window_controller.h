// The tabbed channel window without its windows: keeps the channels (channel_list) and the text
// diverted to them, offers the diversion and the current page's scrolling to the frame, decides
// when the strip shows (while a character plays and its setting is on) and where its tabs and
// pages go, and binds Ctrl+Shift+'+' / '-' (the strip's share of the main column, 10 to 80 %).
#pragma once

#include "panels/channel_window/channel_diversion.h"
#include "panels/channel_window/channel_list.h"
#include "panels/channel_window/channel_window_view.h"
#include "panels/panel.h"

class channel_window_controller : public panel, private channel_page_factory {
 public:
  static constexpr int height_step = 5;
  static constexpr int lowest_height = 10;
  static constexpr int highest_height = 80;

  // main_text: where channel text also goes while the window is off or duplication is on.
  explicit channel_window_controller(text_output& main_text);
  // The windows join later; until then no channel can be made.
  void set_view(channel_window_view* window);

  const char* name() const override;
  void attach(panel_context& context) override;
  void on_connection(connection_event event) override;
  void on_text_font() override;
  void on_button_font() override;
  layout_request wanted() const override;
  void place(int x, int y, int width, int height) override;
  void hide() override { show(false); }

  // The player's side: the free paging button, a channel's tab, a tab's own paging button.
  void paging_pressed();
  void tab_pressed(const char* channel);
  void tab_paging_pressed(const char* channel);

  const channel_list& channels() const { return list; }
  bool shown() const { return is_shown; }

 private:
  std::unique_ptr<channel_page> make_page(const char* name, bool is_all) override;
  // The current channel's page, or the placeholder while there is none.
  channel_window_page& current_page();
  void show(bool flag);
  void layout();
  void step_height(int delta);

  channel_list list{*this};
  channel_diversion diversion;
  channel_window_view* view = nullptr;
  VConfig* settings = nullptr;
  bool playing = false;
  bool is_shown = false;
  int x = 0;
  int y = 0;
  int width = 10;
  int height = 10;
};
