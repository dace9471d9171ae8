// The automap's own tags on its real renderer and title, painted after every input.
#include <string>
#include <vector>

#include "net/tag_router.h"
#include "panels/automap/automap_title.h"
#include "panels/dirs_payload.h"
#include "panels/automap/quor_automap_renderer.h"
#include "tag_driver.h"

namespace {

class automap_driver : public tag_driver {
 public:
  const char* name() const override { return "fuzz automap"; }
  void attach(panel_context& context) override {
    tag_router& tags = context.tags;
    renderer.set_connected(true);
    tags.on("map", [this](const tag_data& t) { renderer.map_payload(t.data, t.length); });
    tags.on("walkfail", [this](const tag_data& t) { renderer.walkfail(t.data); });
    tags.on("dirs", [this](const tag_data& t) {
      dirs_payload dirs = parse_dirs_payload(t.data, false);
      if (dirs.has_exits) renderer.set_exits(dirs.exits);
    });
    tags.on("areaname", [this](const tag_data& t) { area = t.data; });
    tags.on("combat", [this](const tag_data&) { combat = true; });
    tags.on("ncombat", [this](const tag_data&) { combat = false; });
  }
  void after_input(uint8_t, const std::string&) override {
    for (int i = 0; i < 3; i++) renderer.animation_step(i);
    std::vector<uint8_t> memory((size_t)renderer.view_size() * renderer.view_size() * 4);
    pixel_view view{memory.data(), renderer.view_size(), renderer.view_size(), renderer.view_size() * 4};
    renderer.paint(view, nullptr);
    automap_title_look look;
    look.connected = true;
    look.combat = combat;
    look.area_name = area.c_str();
    paint_automap_panel(view, nullptr, look);
  }

 private:
  quor_automap_renderer renderer{5};
  std::string area;
  bool combat = false;
};

const tag_driver_registration registered([] { return std::make_unique<automap_driver>(); });

}  // namespace
