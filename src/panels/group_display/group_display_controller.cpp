#include "panels/group_display/group_display_controller.h"

#include "config/vconfig.h"
#include "net/tag_router.h"
#include "panels/panel_keys.h"
#include "panels/panel_names.h"

const char* group_display_controller::name() const { return panel_names::group_display; }

void group_display_controller::attach(panel_context& context) {
  settings = &context.settings;
  context.tags.on("group", [this](const tag_data& tag) { update(tag.data, tag.length); });
  context.keys.bind("group_display.switch", {'2', true}, [this] {
    settings->set_group_status_display(settings->get_group_status_display() ? 0 : 1);
  });
  apply_placement();
}

bool group_display_controller::left_layout() const {
  int layout = settings ? settings->get_current_layout() : 0;
  return layout == 1 || layout == 2;
}

bool group_display_controller::switched_on() const { return settings && settings->get_group_status_display(); }

void group_display_controller::update(const char* data, int length) {
  if (!members.update(data, length)) {
    if (view) view->set_visible(false);
    return;
  }
  if (!view) return;
  // The character's own fonts replace the glyphs in place when it logs in, without a font change
  // reaching the panels: measuring here keeps the rows fitting whatever font is in use.
  measure_rows();
  fit_height();
  if (switched_on()) {
    view->set_visible(true);
    // Inside the main text the place depends on the text area, which the main text knows.
    if (view->docked()) view->place_docked_panels();
  } else {
    view->set_visible(false);
  }
  // A burst of group tags costs one paint per tick.
  view->schedule_redraw();
}

void group_display_controller::reset() {
  if (view) view->set_visible(false);
  members.reset();
}

void group_display_controller::on_connection(connection_event event) {
  // The character that logs in brings its own layout.
  if (event == connection_event::playing) apply_placement();
  if (event == connection_event::dropping) reset();
}

void group_display_controller::on_setting(setting_id id, int value) {
  if (!view) return;
  if (id == setting_id::current_layout) {
    apply_placement();
  } else if (id == setting_id::group_status_display) {
    if (!value)
      view->set_visible(false);
    else if (!members.members().empty())
      view->set_visible(true);
    if (view->docked()) view->place_docked_panels();
    view->redraw_now();
  } else if (id == setting_id::group_status_inverted_bars || id == setting_id::current_theme) {
    // The theme gives the frame its colour.
    view->redraw_now();
  }
}

void group_display_controller::measure_rows() {
  if (const glyph_table* glyphs = view ? view->row_glyphs() : nullptr) members.measure(*glyphs);
}

void group_display_controller::remeasure() {
  if (!view) return;
  measure_rows();
  fit_height();
  view->redraw_now();
}

void group_display_controller::fit_height() {
  group_rect now = view->bounds();
  int height = members.wanted_height();
  if (height == now.height) return;
  view->set_bounds(fit_group_height(now, height, settings ? settings->get_current_layout() : 0));
}

// The left layouts keep its column free while it is on.
layout_request group_display_controller::wanted() const {
  if (!switched_on() || !view || view->docked()) return {};
  return {layout_slot::left_second, 0, members.wanted_height()};
}

void group_display_controller::place(int x, int y, int width, int height) {
  if (!view || view->docked()) return;
  view->set_bounds({x, y, width, height});
  view->redraw_now();
}

void group_display_controller::hide() {
  if (view) view->set_visible(false);
}

void group_display_controller::place_docked(docked_column& column) {
  if (!view || !view->docked()) return;
  if (!switched_on() || members.members().empty()) view->set_visible(false);
  int height = members.wanted_height();
  view->set_bounds({column.text_width - column.width - column.margin, column.y, column.width, height});
  if (view->visible()) column.y += height + column.margin;
  view->redraw_now();
}

void group_display_controller::apply_placement() {
  if (!view) return;
  bool docked = !left_layout();
  view->set_docked(docked);
  if (docked) view->place_docked_panels();
  view->redraw_now();
}

group_look group_display_controller::look() const {
  group_look look;
  look.orientation = view && view->docked() ? 2 : 1;
  look.style = settings ? settings->get_group_status_display() : 1;
  look.inverted = settings && settings->get_group_status_inverted_bars() != 0;
  if (view) look.frame = view->frame_colour();
  return look;
}
