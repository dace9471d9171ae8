// The status display's and the status bar's controllers with windows in memory: the controllers
// take the tags, decide what shows, and the windows here lay out and draw their models (and the
// sky) after every input, and ask for the tooltips under a few pointer positions.
#include <vector>

#include "config/vconfig.h"
#include "memory_fonts.h"
#include "panels/panel_keys.h"
#include "panels/status_bar/status_bar_controller.h"
#include "panels/status_bar/status_bar_painter.h"
#include "panels/status_display/status_display_controller.h"
#include "panels/status_display/status_display_painter.h"
#include "tag_driver.h"

namespace {

const int max_width = 984;

// What both windows share: their place, whether they show, and a paint owed.
struct memory_place {
  bool shown = false;
  bool repaint = false;
  int width = max_width;
  int height = 21;
};

class memory_display_window : public status_display_view {
 public:
  void set_visible(bool visible) override { place.shown = visible; }
  bool visible() const override { return place.shown; }
  void set_bounds(int, int, int width, int height) override {
    place.width = width;
    place.height = height;
    relayout();
  }
  void relayout() override { layout.compute(place.width, place.height, *model, *font); }
  void schedule_redraw() override { place.repaint = true; }
  void start_flash() override { flash.reset(16, 200); }

  const status_display_model* model = nullptr;
  const glyph_table* font = nullptr;
  memory_place place;
  status_display_layout layout;
  animation_counter flash;
};

class memory_bar_window : public status_bar_view {
 public:
  void set_visible(bool visible) override { place.shown = visible; }
  bool visible() const override { return place.shown; }
  void set_sky_visible(bool visible) override { sky_shown = visible; }
  void set_bounds(int, int, int width, int height) override {
    place.width = width;
    place.height = height;
    relayout();
  }
  void relayout() override { layout.compute(place.width, place.height, 21, *font); }
  void schedule_redraw() override { place.repaint = true; }
  void sky_changed() override { sky_repaint = true; }
  void start_flash() override { flash.reset(16, 200); }

  const glyph_table* font = nullptr;
  memory_place place;
  bool sky_shown = false;
  bool sky_repaint = false;
  status_bar_layout layout;
  animation_counter flash;
};

class status_driver : public tag_driver {
 public:
  status_driver() {
    display_window.model = &display.model();
    display_window.font = &font;
    bar_window.font = &font;
    display.set_view(&display_window);
    bar.set_view(&bar_window);
  }
  const char* name() const override { return "fuzz status panels"; }
  // The settings come from the input's first byte before the panels join, as a character's file
  // would give them; a login and the frame's place follow.
  void attach(panel_context& context) override {
    settings = &context.settings;
    keys = &context.keys;
    settings->set_hpbar_enable(bits & 1);
    settings->set_exp_display((bits >> 1) & 1);
    settings->set_enemy_hpbar_enable((bits >> 2) & 1);
    settings->set_sky_bar((bits >> 3) & 1);
    display.attach(context);
    bar.attach(context);
    int width = 1 + (bits * 37) % (max_width - 1);
    display.place(0, 0, width, display.wanted().height ? display.wanted().height : 21);
    bar.place(0, 0, width, 21);
  }
  void on_connection(connection_event event) override {
    display.on_connection(event);
    bar.on_connection(event);
  }
  void on_setting(setting_id id, int value) override {
    display.on_setting(id, value);
    bar.on_setting(id, value);
  }
  void before_input(uint8_t first) override { bits = first; }
  void after_input(uint8_t first, const std::string&) override {
    // One of the display's keys, through the settings and back to the panels.
    if (first & 16) keys->press({'P', false});
    if (first & 32) display.flash();
    paint_display();
    paint_bar();
  }

 private:
  void paint_display() {
    memory_place& place = display_window.place;
    if (!place.repaint) return;
    place.repaint = false;
    pixel_view view{pixels.data(), place.width, std::min(place.height, 42), max_width * 4};
    paint_status_display(view, display.model(), display_window.layout, font, 15, display_window.flash);
    for (int x : {-1, 0, place.width / 3, place.width - 1, place.width + 4})
      status_display_tooltip(display.model(), display_window.layout, x, place.height / 2);
  }
  void paint_bar() {
    memory_place& place = bar_window.place;
    const status_bar_layout& layout = bar_window.layout;
    if (place.repaint) {
      place.repaint = false;
      pixel_view view{pixels.data(), place.width, 21, max_width * 4};
      paint_status_bar(view, bar.model(), layout, font, status_bar_images(), bits & 64, 15, bar_window.flash);
      for (int x : {-1, 0, layout.ping_x, layout.time_x, layout.lock_x, place.width - 1})
        status_bar_tooltip(bar.model(), layout, x, bits & 64);
    }
    if (bar_window.sky_repaint && bar_window.sky_shown && layout.sky_width <= max_width && layout.sky_height <= 42) {
      bar_window.sky_repaint = false;
      pixel_view sky_view{pixels.data(), layout.sky_width, layout.sky_height, max_width * 4};
      bar.sky().paint(sky_view);
    }
  }

  const glyph_table font = block_font(6, 10, 7);
  memory_display_window display_window;
  memory_bar_window bar_window;
  status_display_controller display;
  status_bar_controller bar;
  std::vector<uint8_t> pixels = std::vector<uint8_t>((size_t)max_width * 42 * 4);
  uint8_t bits = 0;
  // The settings and keys of the input in hand (each input has its own).
  VConfig* settings = nullptr;
  panel_keys* keys = nullptr;
};

const tag_driver_registration registered([] { return std::make_unique<status_driver>(); });

}  // namespace
