#include "panels/quor_status_display.h"

#include "config/vconfig.h"
#include "net/tag_router.h"
#include "panels/panel_names.h"

quor_status_display::quor_status_display(wxWindow* parent)
    : quor_placeholder_panel(parent, panel_names::status_display, "quor_status_display") {}

void quor_status_display::attach(tag_router& tags, panel_services&) {
  tags.on("hp", [this](const tag_data&) { not_built("parse_hp"); });
  tags.on("enemyhp", [this](const tag_data&) { not_built("parse_enemyhp"); });
  tags.on("xpp", [this](const tag_data&) { not_built("parse_xpp"); });
  // The end of a fight clears the enemy bar.
  tags.on("ncombat", [this](const tag_data&) { not_built("parse_enemyhp"); });
}

void quor_status_display::on_connection(connection_event event) {
  if (event == connection_event::playing) {
    not_built("show");
    not_built("set_show_flags");
  }
  if (event == connection_event::dropping) not_built("reset");
}

// Two rows when both the enemy's and the character's bars show, else one, else no place.
layout_request quor_status_display::wanted() const {
  const VConfig& c = VConfig::instance();
  bool hp = c.get_hpbar_enable() != 0, enemy = c.get_enemy_hpbar_enable() != 0, exp = c.get_exp_display() != 0;
  if (hp && enemy) return {layout_slot::status_display, 0, 42};
  if (hp || enemy || exp) return {layout_slot::status_display, 0, 21};
  return {};
}
