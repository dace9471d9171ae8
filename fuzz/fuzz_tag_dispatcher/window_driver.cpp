// The popups' and the channel window's controllers with their windows in memory. Definitions and
// channels pile up to their bounds across inputs; an input whose first byte is 255 ends with a
// disconnect and a "//clear" that remove them all.
#include <memory>
#include <string>

#include "panels/panel_keys.h"
#include "panels/channel_window/channel_window_controller.h"
#include "panels/popups/popups_controller.h"
#include "support/popup_window_double.h"
#include "support/text_doubles.h"
#include "tag_driver.h"

namespace {

class null_popup_window : public popup_window_double {
 public:
  redirect_display& display() override { return shown_text; }
  null_text_output shown_output;
  plain_redirect_display shown_text{shown_output};
};

class null_popups_view : public popups_view {
 public:
  std::unique_ptr<popup_window_view> make_window(const popup_definition&) override {
    return std::make_unique<null_popup_window>();
  }
  int char_width() override { return 7; }
  int line_height() override { return 14; }
  void screen_size(int* w, int* h) override {
    *w = 1024;
    *h = 768;
  }
  void focus_main() override {}
  bool has_menu() override { return true; }
  void rebuild_menu(const std::vector<menu_item>&) override {}
  void check_menu_item(int, bool) override {}
};

class null_channel_page : public channel_window_page {
 public:
  text_output& text() override { return out; }
  void place_tab(const strip_rect&) override {}
  void place_page(const strip_rect&) override {}
  void show(bool, bool) override {}
  void refresh_looks() override {}
  void text_font_changed() override {}
  bool following() override { return true; }
  void follow_end() override {}
  void reset_selection() override {}
  null_text_output out;
};

class null_strip : public channel_window_view {
 public:
  std::unique_ptr<channel_window_page> make_page(const char*, bool) override {
    return std::make_unique<null_channel_page>();
  }
  channel_window_page& placeholder() override { return blank; }
  void place_paging_button(const strip_rect&) override {}
  void show_paging_button(bool) override {}
  void set_paging_look(int) override {}
  void refresh_paging_looks() override {}
  void tab_text_size(int* width, int* height) override {
    *width = 126;
    *height = 14;
  }
  void focus_main() override {}
  null_channel_page blank;
};

// The two controllers join as one stand-in; the dispatch routes the diversion and append tags to
// what they offer.
class window_driver : public tag_driver {
 public:
  window_driver() {
    popups.set_view(&popup_windows);
    channels.set_view(&strip);
  }
  const char* name() const override { return "fuzz windows"; }
  void attach(panel_context& context) override {
    // The fuzzed client never connects; the popups' keys act as if it had.
    context.services.connected = [] { return true; };
    popups.attach(context);
    channels.attach(context);
    keys = &context.keys;
    services = &context.services;
  }
  void on_connection(connection_event event) override {
    popups.on_connection(event);
    channels.on_connection(event);
  }
  // The player's side: Control-n, the menu and the bar on what the tags made, the channel tabs and
  // the strip's height keys.
  void after_input(uint8_t first, const std::string& payload) override {
    keys->press({'0' + first % 10, false});
    keys->press({first & 8 ? '+' : '-', true});
    popups.menu_chosen(6111 + first % 19);
    popups.place(first, 500, 300, 20 + first % 40);
    channels.place(0, 0, 100 + first * 3, 20 + first % 100);
    channels.tab_pressed(payload.c_str());
    if (first & 2) channels.paging_pressed();
    if (first & 4 && channels.channels().current_channel())
      channels.tab_paging_pressed(channels.channels().current_channel()->name);
    if (first != 255) return;
    on_connection(connection_event::dropping);
    services->clear_channel_windows();
  }

 private:
  null_popups_view popup_windows;
  popups_controller popups;
  null_strip strip;
  null_text_output main_text;
  channel_window_controller channels{main_text};
  // The keys and services of the input in hand.
  panel_keys* keys = nullptr;
  panel_services* services = nullptr;
};

const tag_driver_registration registered([] { return std::make_unique<window_driver>(); });

}  // namespace
