#include "panels/quor_automap_display.h"

#include <cstring>

#include "net/tag_router.h"
#include "panels/dirs_payload.h"
#include "panels/panel_names.h"

quor_automap_display::quor_automap_display(wxWindow* parent)
    : quor_placeholder_panel(parent, panel_names::automap, "quor_automap_display") {}

void quor_automap_display::attach(tag_router& tags, panel_services& services) {
  tags.on("map", [this](const tag_data&) { not_built("parse_map"); });
  tags.on("walkfail", [this](const tag_data&) { not_built("walkfail"); });
  tags.on("dirs", [this](const tag_data& tag) {
    if (parse_dirs_payload(tag.data, false).has_exits) not_built("set_exits");
  });
  tags.on("areaname", [this](const tag_data&) { not_built("set_area_name"); });
  tags.on("combat", [this](const tag_data&) { not_built("set_combat"); });
  tags.on("ncombat", [this](const tag_data&) { not_built("set_combat"); });
  services.automap_cell_step = [this](int) { not_built("step_cell_size"); };
}

void quor_automap_display::on_connection(connection_event event) {
  if (event == connection_event::playing || event == connection_event::dropping) not_built("apply_visibility");
  if (event == connection_event::dropped) not_built("reset");
}

void quor_automap_display::on_setting(const char* element, int) {
  if (!strcmp(element, "automap_display")) not_built("apply_visibility");
}
