// The group display's model: reads the member list, sizes the panel, finds the member under a
// few pointer positions and draws it all, with a look chosen by the payload's length.
#include <vector>

#include "net/tag_router.h"
#include "memory_fonts.h"
#include "panels/group_display/group_display_model.h"
#include "tag_driver.h"

namespace {

class group_driver : public tag_driver {
 public:
  const char* name() const override { return "fuzz group display"; }
  void attach(tag_router& tags, panel_services&) override {
    tags.on("group", [this](const tag_data& t) { show(t); });
  }

 private:
  void show(const tag_data& t) {
    if (!group.update(t.data, t.length)) return;
    group.measure(font);
    int width = 1 + t.length % 300;
    int height = group.wanted_height();
    std::vector<uint8_t> pixels((size_t)width * 4 * height);
    pixel_view view;
    view.pixels = pixels.data();
    view.width = width;
    view.height = height;
    view.stride = width * 4;
    group_look look;
    look.orientation = 1 + (t.length & 1);
    look.style = 1 + ((t.length >> 1) & 1);
    look.inverted = (t.length >> 2) & 1;
    group.paint(view, font, look);
    for (int y : {-1, 0, height / 2, height - 1, height + 5}) group.tooltip_at(y);
  }

  // As a medium font might be.
  const glyph_table font = block_font(7, 12, 37);
  group_display_model group;
};

const tag_driver_registration registered([] { return std::make_unique<group_driver>(); });

}  // namespace
