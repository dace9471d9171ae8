// The group display's controller with a window in memory: the controller reads the member list,
// decides whether the panel shows, where it docks and how tall it is; the window here draws the
// members with the controller's look and asks for the tooltips under a few pointer positions.
#include <vector>

#include "config/vconfig.h"
#include "memory_fonts.h"
#include "panels/group_display/group_display_controller.h"
#include "tag_driver.h"

namespace {

class memory_group_window : public group_display_view {
 public:
  void set_visible(bool visible) override { shown = visible; }
  bool visible() const override { return shown; }
  group_rect bounds() const override { return rect; }
  void set_bounds(const group_rect& bounds) override { rect = bounds; }
  void set_docked(bool docked) override { in_text = docked; }
  bool docked() const override { return in_text; }
  void place_docked_panels() override {}
  void redraw_now() override {}
  void schedule_redraw() override {}
  const glyph_table* row_glyphs() const override { return &font; }
  quor_rgb frame_colour() const override { return color_blue; }

  // As a medium font might be.
  const glyph_table font = block_font(7, 12, 37);
  bool shown = false;
  bool in_text = false;
  group_rect rect{0, 0, 20, 20};
};

class group_driver : public tag_driver {
 public:
  group_driver() { controller.set_view(&window); }
  const char* name() const override { return controller.name(); }
  void attach(panel_context& context) override {
    settings = &context.settings;
    controller.attach(context);
  }
  void on_connection(connection_event event) override { controller.on_connection(event); }
  void on_setting(setting_id id, int value) override { controller.on_setting(id, value); }
  layout_request wanted() const override { return controller.wanted(); }
  void place(int x, int y, int width, int height) override { controller.place(x, y, width, height); }

  // The first byte's bits choose the layout (docked or not), the bar style and inverted bars; the
  // settings reach the controller the way every change does.
  void after_input(uint8_t first, const std::string&) override {
    settings->set_current_layout(first & 1 ? 0 : 1);
    settings->set_group_status_display(1 + ((first >> 1) & 1));
    settings->set_group_status_inverted_bars((first >> 2) & 1);
    int width = 1 + first % 300;
    if (!window.shown) return;
    int height = controller.model().wanted_height();
    std::vector<uint8_t> pixels((size_t)width * 4 * height);
    pixel_view view;
    view.pixels = pixels.data();
    view.width = width;
    view.height = height;
    view.stride = width * 4;
    controller.model().paint(view, window.font, controller.look());
    for (int y : {-1, 0, height / 2, height - 1, height + 5}) controller.model().tooltip_at(y);
    docked_column column;
    column.text_width = 3 * width;
    column.width = width;
    controller.place_docked(column);
  }

 private:
  memory_group_window window;
  group_display_controller controller;
  // The settings of the input in hand (each input has its own).
  VConfig* settings = nullptr;
};

const tag_driver_registration registered([] { return std::make_unique<group_driver>(); });

}  // namespace
