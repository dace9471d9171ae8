// The popup windows without the toolkit: which windows the server defined, their order for the
// button bar, the menu and Control-n, opening and closing them (with the lines that tell the
// server), and their remembered geometry. The windows themselves come from the host.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/menu_item.h"
#include "net/redirect_display.h"
#include "panels/popups/popup_definition.h"

class VConfig;

struct popup_rect {
  int x = 0, y = 0, width = 0, height = 0;
};

// One popup window and its toggle button, as the model drives them.
class popup_window_view {
 public:
  virtual ~popup_window_view() = default;
  virtual redirect_display& display() = 0;
  virtual bool is_shown() const = 0;
  virtual void show() = 0;
  virtual void hide() = 0;
  virtual void move(int x, int y) = 0;
  virtual void set_client_size(int width, int height) = 0;
  // Position of the window and size of its client area.
  virtual popup_rect geometry() const = 0;
  // The toggle button: state 1 while the window is open; shown only in the bar.
  virtual void set_button_state(int state) = 0;
  virtual void set_button_shown(bool shown) = 0;
  // The button's place in the bar.
  virtual void place_button(const popup_rect& at) = 0;
  virtual void flash_button() = 0;
  // The theme or the button fonts changed: the button draws its looks again.
  virtual void refresh_button_looks() = 0;
  // The text font changed: the window's text takes it.
  virtual void text_font_changed() = 0;
};

class popup_host {
 public:
  virtual ~popup_host() = default;
  // A hidden window with its display set up from the definition (font, options, title).
  virtual std::unique_ptr<popup_window_view> make_window(const popup_definition& definition) = 0;
  // The display font's widest glyph and its line height.
  virtual int char_width() = 0;
  virtual int line_height() = 0;
  // Without local echo.
  virtual void send_command(const char* line) = 0;
  virtual void screen_size(int* width, int* height) = 0;
  // The "&Popups" menu's items or the bar's buttons changed.
  virtual void menu_changed() = 0;
  virtual void bar_changed() = 0;
  virtual void focus_main() = 0;
};

// The Popups menu: a check item per window (the first sixteen), or one disabled item saying why
// there are none; then the reset of their positions.
namespace popup_menu_ids {
const int first_popup = 6111, not_connected = 6127, reset = 6128;
const int max_popup_items = 16;
}  // namespace popup_menu_ids

class popup_set : public popup_display_finder {
 public:
  // Each window is a top-level window with its own text backscroll; the menu lists sixteen and
  // Control-n reaches ten, and a bar of 32 buttons already runs past a wide screen. More
  // definitions in one session are refused.
  static constexpr int max_windows = 32;
  // A size line cannot ask for a window larger than this many columns or rows.
  static constexpr int max_text_size = 1000;

  struct popup {
    popup_definition definition;
    // 0 when it has no menu item.
    int menu_id = 0;
    std::unique_ptr<popup_window_view> view;
  };

  popup_set(popup_host& host, VConfig& config) : host(host), config(&config) {}
  // The settings that remember the windows' places come later; until then none are remembered.
  explicit popup_set(popup_host& host) : host(host) {}
  void use_settings(VConfig& settings) { config = &settings; }

  // "window_create".
  void create_window(const char* data, int length);
  // The display of the window of that name, or null.
  redirect_display* find_display(const char* name) override;
  popup* find(const char* name) const;

  // A button, a menu item or Control-n.
  void toggle(popup& p);
  // Control-1 .. Control-0: the popup at that position (from 1) of the popup order.
  void toggle_by_position(int position);
  // The menu item of that id.
  void toggle_by_menu_id(int id);
  // The window's close box.
  void close(popup& p);

  void reset_window_positions();
  void save_window_positions();
  // One window's, after the player moved or resized it.
  void save_window_position(const char* name);
  // On disconnect and at exit: positions saved, every window gone, the menu back to "Not Connected".
  void destroy_all();

  // The bar's buttons then the menu-only ones, newest first in each: Control-n's order.
  std::vector<popup*> popup_order() const;
  std::vector<popup*> bar_buttons() const;
  // game_server false: connected to a server without the game's tags, where the empty menu
  // says popups come from game servers only.
  std::vector<menu_item> menu_items(bool game_server = true) const;
  int count() const { return (int)popups.size(); }

 private:
  void open(popup& p);
  void close_window(popup& p);
  // The client size the tag's columns and rows ask for.
  void text_size(const popup& p, int* width, int* height) const;

  popup_host& host;
  VConfig* config = nullptr;
  // Creation order.
  std::vector<std::unique_ptr<popup>> popups;
  int menu_item_count = 0;
  bool bound_logged = false;
};

// An off-screen position moves to 48 when the window opens; true when x or y changed.
bool keep_popup_on_screen(int* x, int* y, int width, int screen_width, int screen_height);
// Square buttons side by side along the bar.
std::vector<popup_rect> lay_out_popup_bar(int x, int y, int width, int height, int buttons);
