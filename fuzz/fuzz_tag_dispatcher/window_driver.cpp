// The popup windows' and the channel window's models, without windows. Definitions and channels
// pile up to their bounds across inputs; an input whose first byte is 255 is a disconnect that
// removes them all.
#include <memory>
#include <string>

#include "config/vconfig.h"
#include "net/tag_router.h"
#include "panels/channel_window/channel_diversion.h"
#include "panels/popups/popup_set.h"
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

class null_popup_host : public popup_host {
 public:
  std::unique_ptr<popup_window_view> make_window(const popup_definition&) override {
    return std::make_unique<null_popup_window>();
  }
  int char_width() override { return 7; }
  int line_height() override { return 14; }
  void send_command(const char*) override {}
  void screen_size(int* w, int* h) override {
    *w = 1024;
    *h = 768;
  }
  void menu_changed() override {}
  void bar_changed() override {}
  void focus_main() override {}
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
  window_driver() { geometry.setup_default_config("fuzz"); }
  const char* name() const override { return "fuzz windows"; }
  void attach(panel_context& context) override {
    tag_router& tags = context.tags;
    panel_services& services = context.services;
    tags.on("window_create", [this](const tag_data& t) { popups.create_window(t.data, t.length); });
    services.popups = &popups;
    services.channel = &diversion;
  }
  void before_input(uint8_t first) override {
    if (first != 255) return;
    popups.destroy_all();
    channels.clear_all();
  }
  // The player's side: Control-n and the menu on what the tags made, and the channel tabs.
  void after_input(uint8_t first, const std::string& payload) override {
    popups.toggle_by_position(first % 12);
    popups.toggle_by_menu_id(6111 + first % 17);
    channels.select(payload.c_str());
    if (first & 2) channels.switch_sets();
    if (first & 4) channels.flip_set(channels.current_channel());
  }

 private:
  VConfig geometry{std::string()};
  null_popup_host host;
  popup_set popups{host, geometry};
  null_page_factory pages;
  channel_list channels{pages};
  null_text_output main_text;
  channel_diversion diversion{channels, main_text, [] { return true; }};
};

const tag_driver_registration registered([] { return std::make_unique<window_driver>(); });

}  // namespace
