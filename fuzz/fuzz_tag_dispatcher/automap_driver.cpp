// The automap's controller with a window in memory: the controller takes the automap's tags,
// decides where the panel goes and whether it shows; the window here steps the animations,
// paints the renderer and the title strip after every input, and passes the pointer in.
#include <string>
#include <vector>

#include "config/vconfig.h"
#include "panels/automap/automap_controller.h"
#include "panels/panel_keys.h"
#include "tag_driver.h"

namespace {

class memory_automap_window : public automap_view {
 public:
  void set_visible(bool visible) override { shown = visible; }
  bool visible() const override { return shown; }
  automap_place place() const override { return where; }
  void move_to(automap_place to) override { where = to; }
  void show_own_frame(bool, std::optional<automap_point>) override {}
  automap_box bounds() const override { return box; }
  void set_bounds(const automap_box& bounds) override { box = bounds; }
  void set_size(int width, int height) override {
    box.width = width;
    box.height = height;
  }
  void relayout_main_text() override {}
  void redraw_panel() override {}
  void schedule_panel_redraw() override {}
  void redraw_picture() override {}
  void start_flash() override {}
  void wall_bump() override {}

  bool shown = false;
  automap_place where = automap_place::frame_column;
  automap_box box;
};

class automap_driver : public tag_driver {
 public:
  automap_driver() { controller.set_view(&window); }
  const char* name() const override { return controller.name(); }
  // The input's first byte gives the layout, the docking and a cell size before the panel joins,
  // as a character's file would.
  void attach(panel_context& context) override {
    keys = &context.keys;
    context.settings.set_current_layout(bits % 3);
    context.settings.set_automap_docked((bits >> 2) & 1);
    context.settings.set_automap_size(5 + (bits >> 3) % 6 * 2);
    controller.attach(context);
    controller.on_connection(connection_event::playing);
  }
  void on_connection(connection_event event) override { controller.on_connection(event); }
  void on_setting(setting_id id, int value) override { controller.on_setting(id, value); }
  layout_request wanted() const override { return controller.wanted(); }
  void place(int x, int y, int width, int height) override { controller.place(x, y, width, height); }

  void before_input(uint8_t first) override { bits = first; }
  void after_input(uint8_t first, const std::string& payload) override {
    // A cell size key, through the settings and back to the panel.
    if (first & 64) keys->press({first & 128 ? ']' : '[', false});
    quor_automap_renderer& renderer = controller.renderer();
    for (int i = 0; i < 3; i++) renderer.animation_step(i);
    int side = renderer.view_size();
    std::vector<uint8_t> memory((size_t)side * side * 4);
    pixel_view view{memory.data(), side, side, side * 4};
    renderer.paint(view, nullptr);
    paint_automap_panel(view, nullptr, controller.title());
    // The pointer where the payload's first bytes put it, and a click there.
    int x = payload.size() > 0 ? (uint8_t)payload[0] * side / 256 : 0;
    int y = payload.size() > 1 ? (uint8_t)payload[1] * side / 256 : 0;
    renderer.pointer_at(x, y, true);
    if (const char* word = renderer.click(x, y)) controller.walk(word);
    docked_column column;
    column.text_width = 3 * side;
    controller.place_docked(column);
  }

 private:
  memory_automap_window window;
  automap_controller controller;
  uint8_t bits = 0;
  // The keys of the input in hand (each input has its own).
  panel_keys* keys = nullptr;
};

const tag_driver_registration registered([] { return std::make_unique<automap_driver>(); });

}  // namespace
