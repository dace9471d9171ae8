// What the popups' controller asks of the toolkit: the windows and buttons it makes, the text
// font's measures, the screen, the focus and the "&Popups" menu.
#pragma once

#include <memory>
#include <vector>

#include "panels/popups/popup_set.h"

class popups_view {
 public:
  virtual ~popups_view() = default;
  // A hidden window with its display set up from the definition, and its hidden toggle button.
  virtual std::unique_ptr<popup_window_view> make_window(const popup_definition& definition) = 0;
  // The text font's widest glyph and its line height.
  virtual int char_width() = 0;
  virtual int line_height() = 0;
  virtual void screen_size(int* width, int* height) = 0;
  virtual void focus_main() = 0;
  // The "&Popups" menu: false while the frame has none yet.
  virtual bool has_menu() = 0;
  // The menu made again with these items, marks included; or only the marks set again.
  virtual void rebuild_menu(const std::vector<menu_item>& items) = 0;
  virtual void check_menu_item(int id, bool checked) = 0;
};
