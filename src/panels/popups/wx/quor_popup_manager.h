// The server-defined popup windows' toolkit side: each popup's floating window and its toggle
// button (children of the frame), the "&Popups" menu, and the text font's measures. What exists,
// what shows and where the buttons go is the controller's.
#pragma once

#include <memory>

#include "panels/popups/popups_controller.h"

class wxCommandEvent;
class wxMenu;
class wxMenuBar;
class wxWindow;

class quor_popup_manager : public popups_view {
 public:
  // The view keeps its controller: both go with the frame, the controller after the view.
  quor_popup_manager(wxWindow* parent, std::unique_ptr<popups_controller> controller);
  ~quor_popup_manager() override;
  popups_controller& controller() { return *control; }

  std::unique_ptr<popup_window_view> make_window(const popup_definition& definition) override;
  int char_width() override;
  int line_height() override;
  void screen_size(int* width, int* height) override;
  void focus_main() override;
  bool has_menu() override { return popups_menu() != nullptr; }
  void rebuild_menu(const std::vector<menu_item>& items) override;
  void check_menu_item(int id, bool checked) override;

 private:
  wxMenuBar* menu_bar() const;
  wxMenu* popups_menu() const;

  wxWindow* parent;
  std::unique_ptr<popups_controller> control;
};
