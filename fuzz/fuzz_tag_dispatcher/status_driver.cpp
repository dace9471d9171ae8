// The status panels' real models and painters, drawing into memory after every tag they take.
#include <vector>

#include "net/tag_router.h"
#include "memory_fonts.h"
#include "panels/status_bar/sky_bar_model.h"
#include "panels/status_bar/status_bar_painter.h"
#include "panels/status_display/status_display_painter.h"
#include "tag_driver.h"
#include "util/random.h"

namespace {

class status_driver : public tag_driver {
 public:
  status_driver() : sky(general_random) {}
  const char* name() const override { return "fuzz status panels"; }
  void attach(panel_context& context) override {
    tag_router& tags = context.tags;
    tags.on("hp", [this](const tag_data& t) { drawn(display.parse_hp(t.data)); });
    tags.on("enemyhp", [this](const tag_data& t) { drawn(display.parse_enemyhp(t.data, settings)); });
    tags.on("ncombat", [this](const tag_data&) { drawn(display.parse_enemyhp("", settings)); });
    tags.on("xpp", [this](const tag_data& t) { drawn(display.parse_xpp(t.data, settings)); });
    tags.on("icons", [this](const tag_data& t) {
      bar.set_icon_flags(t.data);
      paint_bar();
    });
    tags.on("skystate", [this](const tag_data& t) {
      sky_state state;
      if (!bar.update_sky_display(t.data, &state)) return;
      sky.update(state.outdoors, state.sky_visible, state.overcast, state.terrain, state.minute);
      paint_bar();
    });
    tags.on_ping_answer([this](int milliseconds) {
      bar.add_ping_sample(milliseconds);
      paint_bar();
    });
  }
  // The settings and the width follow the input, so every layout is reached.
  void before_input(uint8_t bits) override {
    settings.hpbar_enable = bits & 1;
    settings.exp_display = bits & 2;
    settings.enemy_hpbar_enable = bits & 4;
    display.copy_show_flags(settings);
    width = 1 + (bits * 37) % (max_width - 1);
    height = bits & 8 ? 42 : 21;
  }

 private:
  static const int max_width = 984;
  void drawn(status_outcome) {
    pixel_view view{pixels.data(), width, height, max_width * 4};
    layout.compute(width, height, display, font);
    paint_status_display(view, display, layout, font, 15, flash);
  }
  void paint_bar() {
    pixel_view view{pixels.data(), width, 21, max_width * 4};
    bar_layout.compute(width, 21, 21, font);
    paint_status_bar(view, bar, bar_layout, font, status_bar_images(), true, 15, flash);
    pixel_view sky_view{pixels.data(), bar_layout.sky_width, bar_layout.sky_height, max_width * 4};
    if (bar_layout.sky_width <= max_width && bar_layout.sky_height <= 42) sky.paint(sky_view);
  }

  const glyph_table font = block_font(6, 10, 7);
  status_settings settings;
  status_display_model display;
  status_display_layout layout;
  status_bar_model bar;
  status_bar_layout bar_layout;
  sky_bar_model sky;
  animation_counter flash;
  std::vector<uint8_t> pixels = std::vector<uint8_t>((size_t)max_width * 42 * 4);
  int width = max_width;
  int height = 42;
};

const tag_driver_registration registered([] { return std::make_unique<status_driver>(); });

}  // namespace
