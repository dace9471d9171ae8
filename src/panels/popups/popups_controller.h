// The popup windows without the toolkit: registers "window_create", keeps the popups (popup_set),
// offers them to output redirection, decides when the button bar shows and where its buttons go,
// keeps the "&Popups" menu in step, and binds Ctrl+Shift+8 (the bar on or off) and Ctrl+1 ..
// Ctrl+0 (popups 1 to 10, while connected).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "panels/panel.h"
#include "panels/popups/popup_set.h"
#include "panels/popups/popups_view.h"

class popups_controller : public panel, private popup_host {
 public:
  // The toolkit's side joins later; until it does no popup can be made.
  void set_view(popups_view* window) { view = window; }

  const char* name() const override;
  void attach(panel_context& context) override;
  void on_connection(connection_event event) override;
  // Popup Buttons off: the layout gives the bar no place, so the buttons leave the screen here.
  void on_setting(setting_id id, int value) override;
  void on_text_font() override;
  void on_button_font() override;
  void flash() override;
  layout_request wanted() const override;
  void place(int x, int y, int width, int height) override;
  void hide() override { show(false); }

  // The player's side: a popup's button, its close box, a move or resize of its window, an item
  // of the "&Popups" menu.
  void button_pressed(const std::string& popup);
  void close_requested(const std::string& popup);
  void window_moved(const std::string& popup);
  void menu_chosen(int id);
  // Text a popup's display shows, for the screen reader.
  void shown_text(const std::string& popup, const char* text, int length);
  // The frame is going: the windows' places are kept in the settings, the menu is left alone.
  void closing();

  const popup_set& popups() const { return set; }
  bool shown() const { return is_shown; }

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

  void show(bool flag);
  void layout();
  bool connected() const { return is_connected && is_connected(); }

  popup_set set{*this};
  popups_view* view = nullptr;
  VConfig* settings = nullptr;
  std::function<void(const char*, bool)> send;
  std::function<bool()> plain_connection;
  std::function<bool()> is_connected;
  std::function<void(const std::string&, const char*, int)> popup_text;
  // What the "&Popups" menu shows now; it is rebuilt only when the items change.
  std::vector<menu_item> menu_shown;
  // The bar counts as shown until the layout first hides it.
  bool is_shown = true;
  int x = 0;
  int y = 0;
  int width = 10;
  int height = 10;
};
