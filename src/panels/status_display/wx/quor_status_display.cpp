#include "panels/status_display/wx/quor_status_display.h"

#include <cstring>

#include "config/vconfig.h"
#include "display/wx/quor_bitmap.h"
#include "net/tag_router.h"
#include "panels/panel_names.h"

wxBEGIN_EVENT_TABLE(quor_status_display, quor_status_display_base)
  EVT_MOUSE_EVENTS(quor_status_display::mouse_handler)
wxEND_EVENT_TABLE()

namespace {

status_settings current_settings() {
  const VConfig& c = VConfig::instance();
  status_settings s;
  s.hpbar_enable = c.get_hpbar_enable() != 0;
  s.exp_display = c.get_exp_display() != 0;
  s.enemy_hpbar_enable = c.get_enemy_hpbar_enable() != 0;
  return s;
}

bool any_bar(const status_settings& s) { return s.hpbar_enable || s.exp_display || s.enemy_hpbar_enable; }

}  // namespace

quor_status_display::quor_status_display(wxWindow* parent)
    : quor_status_display_base(parent, panel_names::status_display) {
  reset();
}

void quor_status_display::attach(panel_context& context) {
  tag_router& tags = context.tags;
  tags.on("hp", [this](const tag_data& tag) { apply(model.parse_hp(tag.data)); });
  tags.on("enemyhp", [this](const tag_data& tag) { apply(model.parse_enemyhp(tag.data, current_settings())); });
  tags.on("xpp", [this](const tag_data& tag) { apply(model.parse_xpp(tag.data, current_settings())); });
  // The end of a fight clears the enemy bar.
  tags.on("ncombat", [this](const tag_data&) { apply(model.parse_enemyhp("", current_settings())); });
}

void quor_status_display::apply(status_outcome outcome) {
  if (outcome.shown == status_outcome::show && !IsShown()) Show();
  if (outcome.shown == status_outcome::hide && IsShown()) Hide();
  if (outcome.redraw) redraw();
}

void quor_status_display::show_by_settings() {
  status_settings settings = current_settings();
  model.copy_show_flags(settings);
  resize_handler(false);
  Show(any_bar(settings));
  redraw();
}

void quor_status_display::reset() {
  model.reset();
  Hide();
}

void quor_status_display::on_connection(connection_event event) {
  if (event == connection_event::playing) {
    playing = true;
    show_by_settings();
  }
  if (event == connection_event::dropping) {
    playing = false;
    reset();
  }
}

void quor_status_display::on_setting(setting_id id, int) {
  bool ours = id == setting_id::hpbar_enable || id == setting_id::exp_display || id == setting_id::enemy_hpbar_enable;
  if (ours && playing) show_by_settings();
}

// The labels are measured again in the new font.
void quor_status_display::on_button_font() {
  force_resize();
  redraw();
}

// Two rows when both the enemy's and the character's bars show, else one, else no place.
layout_request quor_status_display::wanted() const {
  status_settings s = current_settings();
  if (s.hpbar_enable && s.enemy_hpbar_enable) return {layout_slot::status_display, 0, 42};
  if (any_bar(s)) return {layout_slot::status_display, 0, 21};
  return {};
}

// The frame places the display after every change of the settings, also after they were
// replaced whole: while playing it then shows.
void quor_status_display::place(int x, int y, int width, int height) {
  border_mask = 15;
  model.copy_show_flags(current_settings());
  set_geometry(x, y, width, height);
  if (playing && !IsShown()) Show();
  redraw();
}

// The back buffer has the window's size, also while the window is hidden.
void quor_status_display::resize_handler(bool) {
  layout.compute(back_buffer()->GetWidth(), back_buffer()->GetHeight(), model, medium_font());
}

void quor_status_display::repaint_internal(quor_bitmap* bitmap) {
  paint_status_display(bitmap->pixels(), model, layout, medium_font(), border_mask, animation_state);
}

void quor_status_display::mouse_handler(wxMouseEvent& event) {
  event.Skip();
  show_tooltip(status_display_tooltip(model, layout, event.GetX(), event.GetY()));
}
