/*
 * Connects the status display's bars model to its view. The "hp", "enemyhp", "xpp" and "ncombat"
 * tags go through the model's parsers, and each returned outcome tells apply whether to show, hide
 * or redraw. Key bindings flip the three bar settings. Play start, settings changes and the
 * frame's place call copy those settings into the model as show flags. Before attach the settings
 * are null and every bar counts as off.
 */
#include "panels/status_display/status_display_controller.h"

#include "config/vconfig.h"
#include "net/tag_router.h"
#include "panels/panel_keys.h"
#include "panels/panel_names.h"

namespace {

bool any_bar(const status_settings& s) { return s.hpbar_enable || s.exp_display || s.enemy_hpbar_enable; }

}  // namespace

const char* status_display_controller::name() const { return panel_names::status_display; }

void status_display_controller::attach(panel_context& context) {
  settings = &context.settings;
  tag_router& tags = context.tags;
  tags.on("hp", [this](const tag_data& tag) { apply(bars.parse_hp(tag.data)); });
  tags.on("enemyhp", [this](const tag_data& tag) { apply(bars.parse_enemyhp(tag.data, switches())); });
  tags.on("xpp", [this](const tag_data& tag) { apply(bars.parse_xpp(tag.data, switches())); });
  // The end of a fight clears the enemy bar.
  tags.on("ncombat", [this](const tag_data&) { apply(bars.parse_enemyhp("", switches())); });
  panel_keys& keys = context.keys;
  // Ctrl+P with or without Shift.
  keys.bind("status_display.points", {'P', false}, [this] { toggle(setting_id::hpbar_enable); });
  keys.bind("status_display.points", {'P', true}, [this] { toggle(setting_id::hpbar_enable); });
  keys.bind("status_display.points_digit", {'3', true}, [this] { toggle(setting_id::hpbar_enable); });
  keys.bind("status_display.enemy", {'4', true}, [this] { toggle(setting_id::enemy_hpbar_enable); });
  keys.bind("status_display.experience", {'5', true}, [this] { toggle(setting_id::exp_display); });
}

// Any nonzero value becomes 0, and 0 becomes 1. The keys are bound only in attach, so settings is
// set by then.
void status_display_controller::toggle(setting_id id) { settings->set(id, settings->get(id) ? 0 : 1); }

status_settings status_display_controller::switches() const {
  status_settings s;
  if (!settings) return s;
  s.hpbar_enable = settings->get_hpbar_enable() != 0;
  s.exp_display = settings->get_exp_display() != 0;
  s.enemy_hpbar_enable = settings->get_enemy_hpbar_enable() != 0;
  return s;
}

// Visibility changes only when it differs from the outcome's wish; a redraw happens only when the
// outcome asks.
void status_display_controller::apply(status_outcome outcome) {
  if (!view) return;
  if (outcome.shown == status_outcome::show && !view->visible()) view->set_visible(true);
  if (outcome.shown == status_outcome::hide && view->visible()) view->set_visible(false);
  if (outcome.redraw) view->schedule_redraw();
}

void status_display_controller::show_by_settings() {
  status_settings s = switches();
  // The model gets the flags even without a view, so its next parse sees the current settings.
  bars.copy_show_flags(s);
  if (!view) return;
  view->relayout();
  view->set_visible(any_bar(s));
  view->schedule_redraw();
}

void status_display_controller::reset() {
  bars.reset();
  if (view) view->set_visible(false);
}

void status_display_controller::on_connection(connection_event event) {
  if (event == connection_event::playing) {
    playing = true;
    show_by_settings();
  }
  if (event == connection_event::dropping) {
    playing = false;
    reset();
  }
}

void status_display_controller::on_setting(setting_id id, int) {
  // Other settings and changes before play are ignored.
  bool ours = id == setting_id::hpbar_enable || id == setting_id::exp_display || id == setting_id::enemy_hpbar_enable;
  if (ours && playing) show_by_settings();
}

void status_display_controller::flash() {
  if (view) view->start_flash();
}

// The labels are measured again in the new font.
void status_display_controller::on_button_font() {
  if (!view) return;
  view->relayout();
  view->schedule_redraw();
}

// Two rows when both the enemy's and the character's bars show, else one, else no place.
layout_request status_display_controller::wanted() const {
  status_settings s = switches();
  // Two 21-pixel rows when both the own and the enemy bars show; only the experience bar, or any
  // single bar, asks for one row.
  if (s.hpbar_enable && s.enemy_hpbar_enable) return {layout_slot::status_display, 0, 42};
  if (any_bar(s)) return {layout_slot::status_display, 0, 21};
  return {};
}

// The frame places the display after every change of the settings, also after they were
// replaced whole: while playing it then shows.
void status_display_controller::place(int x, int y, int width, int height) {
  // The flags are copied first, so a placement after the settings were replaced whole already
  // paints with them.
  bars.copy_show_flags(switches());
  if (!view) return;
  view->set_bounds(x, y, width, height);
  if (playing && !view->visible()) view->set_visible(true);
  view->schedule_redraw();
}

void status_display_controller::hide() {
  if (view) view->set_visible(false);
}
