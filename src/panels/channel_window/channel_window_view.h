// What the channel window's controller asks of the toolkit: each channel's tab and page, the
// placeholder pair shown while the shown set is empty, the free paging button, and the tab font.
#pragma once

#include <memory>

#include "panels/channel_window/channel_list.h"
#include "panels/channel_window/channel_strip_layout.h"

// One channel's tab and page (or the placeholder pair) as the controller places and shows them.
class channel_window_page : public channel_page {
 public:
  // The tab's inner paging button goes to the tab's right end.
  virtual void place_tab(const strip_rect& at) = 0;
  virtual void place_page(const strip_rect& at) = 0;
  // The page first, then the tab; a channel's tab that shows is drawn at once.
  virtual void show(bool tab, bool page) = 0;
  // The theme or the button fonts changed: the tab draws its looks again.
  virtual void refresh_looks() = 0;
  virtual void text_font_changed() = 0;
  // The page's scrolling: whether it follows the newest text, back to it, the selection dropped.
  virtual bool following() = 0;
  virtual void follow_end() = 0;
  virtual void reset_selection() = 0;
};

class channel_window_view {
 public:
  virtual ~channel_window_view() = default;
  // A new hidden tab and page; the page already shows its heading.
  virtual std::unique_ptr<channel_window_page> make_page(const char* name, bool is_all) = 0;
  virtual channel_window_page& placeholder() = 0;
  // The free paging button: its place, whether it shows, its look (0 while the first set shows).
  virtual void place_paging_button(const strip_rect& at) = 0;
  virtual void show_paging_button(bool shown) = 0;
  virtual void set_paging_look(int state) = 0;
  virtual void refresh_paging_looks() = 0;
  // The medium button font's size of "123456789012345678", the widest tab label; 0 without one.
  virtual void tab_text_size(int* width, int* height) = 0;
  virtual void focus_main() = 0;
};
