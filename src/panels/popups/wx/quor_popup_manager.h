// The server-defined popup windows: their toggle buttons in the bar along the bottom, the
// "&Popups" menu, Control and a digit, and the displays that "divert" and "append" fill. What
// exists and in which order lives in popup_set; this is the windows and the menu around it.
#pragma once

#include <functional>

#include <vector>

#include "display/wx/quor_transparent_window.h"
#include "panels/panel.h"
#include "panels/popups/popup_set.h"

class command_editor_frame;
class wxCommandEvent;
class wxMenuBar;

class quor_popup_manager : public quor_transparent_window, public panel, private popup_host {
 public:
  quor_popup_manager(wxWindow* parent, command_editor_frame& commands);
  ~quor_popup_manager() override;

  const char* name() const override;
  void attach(panel_context& context) override;
  void on_connection(connection_event event) override;
  // Popup Buttons off: the layout gives the bar no place, so the buttons leave the screen here.
  void on_setting(setting_id id, int value) override;
  void on_text_font() override;
  void on_button_font() override { redraw_buttons(); }
  void flash() override;
  layout_request wanted() const override;
  void place(int x, int y, int width, int height) override;
  void hide() override { show(false); }

  void show(bool flag) override;
  void layout() override;
  void redraw_buttons() override;

 private:
  // popup_host
  std::unique_ptr<popup_window_view> make_window(const popup_definition& definition) override;
  int char_width() override;
  int line_height() override;
  void send_command(const char* line) override;
  void screen_size(int* width, int* height) override;
  void menu_changed() override;
  void bar_changed() override { layout(); }
  void focus_main() override;

  void menu_item(wxCommandEvent& event);
  wxMenuBar* menu_bar() const;

  command_editor_frame& commands;
  popup_set popups;
  // What the "&Popups" menu shows now; it is rebuilt only when the items change.
  std::vector<::menu_item> menu_shown;
  std::function<bool()> plain_connection;
  std::function<void(const std::string&, const char*, int)> popup_text;
};
