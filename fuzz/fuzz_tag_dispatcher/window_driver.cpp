// The popups' controller with its windows in memory, and the channel window's model. Definitions
// and channels pile up to their bounds across inputs; an input whose first byte is 255 ends with a
// disconnect that removes them all.
#include <memory>
#include <string>

#include "panels/panel_keys.h"
#include "panels/channel_window/channel_diversion.h"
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
  void rebuild_menu(const std::vector<popup_menu_item>&) override {}
  void check_menu_item(int, bool) override {}
};

class null_channel_page : public channel_page {
 public:
  text_output& text() override { return out; }
  null_text_output out;
};

class null_page_factory : public channel_page_factory {
 public:
  std::unique_ptr<channel_page> make_page(const char*, bool) override { return std::make_unique<null_channel_page>(); }
};

// Offers the two models to the dispatch, which routes the diversion and append tags to them.
class window_driver : public tag_driver {
 public:
  window_driver() { popups.set_view(&popup_windows); }
  const char* name() const override { return "fuzz windows"; }
  void attach(panel_context& context) override {
    context.services.connected = [] { return true; };
    popups.attach(context);
    keys = &context.keys;
    context.services.channel = &diversion;
  }
  void on_connection(connection_event event) override { popups.on_connection(event); }
  // The player's side: Control-n, the menu and the bar on what the tags made, and the channel tabs.
  void after_input(uint8_t first, const std::string& payload) override {
    keys->press({'0' + first % 10, false});
    popups.menu_item(6111 + first % 19);
    popups.place(first, 500, 300, 20 + first % 40);
    channels.select(payload.c_str());
    if (first & 2) channels.switch_sets();
    if (first & 4) channels.flip_set(channels.current_channel());
    if (first != 255) return;
    popups.on_connection(connection_event::dropping);
    channels.clear_all();
  }

 private:
  null_popups_view popup_windows;
  popups_controller popups;
  // The keys of the input in hand.
  panel_keys* keys = nullptr;
  null_page_factory pages;
  channel_list channels{pages};
  null_text_output main_text;
  channel_diversion diversion{channels, main_text, [] { return true; }};
};

const tag_driver_registration registered([] { return std::make_unique<window_driver>(); });

}  // namespace
