/*
 * Connects the automap panel to the server's tags, the key bindings and the settings, and decides
 * where the map is shown. attach must run first. It stores the settings and the command sender,
 * registers handlers that feed map, walkfail and exit payloads to the model, and keeps the title's
 * area name and combat state; it then sizes and places the view. Placement follows two settings:
 * an undocked map gets its own frame, while a docked map goes into the frame's left column under
 * layouts 1 and 2 and into the main text under any other layout. Most methods do nothing while the
 * view or the settings are missing.
 */
#include "panels/automap/automap_controller.h"

#include "config/vconfig.h"
#include "net/tag_router.h"
#include "panels/automap/automap_geometry.h"
#include "panels/dirs_payload.h"
#include "panels/panel_keys.h"
#include "panels/panel_names.h"

// The default setting's size until the panel joins and takes the character's.
automap_controller::automap_controller() : model(automap_geometry_for(char_config().automap_size).cell_size) {}

const char* automap_controller::name() const { return panel_names::automap; }

void automap_controller::attach(panel_context& context) {
  settings = &context.settings;
  tag_router& tags = context.tags;
  // Redraws only if no animation was in progress before the payload arrived; while one runs, this
  // handler draws nothing.
  tags.on("map", [this](const tag_data& tag) {
    bool was_moving = model.animation_in_progress();
    model.map_payload(tag.data, tag.length);
    if (!was_moving && view) view->redraw_picture();
  });
  // The bump and the redraw happen only when the model accepts the walkfail and a view exists.
  tags.on("walkfail", [this](const tag_data& tag) {
    if (!model.walkfail(tag.data) || !view) return;
    view->wall_bump();
    view->redraw_picture();
  });
  // Payloads without exits leave the model's exits as they were.
  tags.on("dirs", [this](const tag_data& tag) {
    dirs_payload dirs = parse_dirs_payload(tag.data, false);
    if (dirs.has_exits) model.set_exits(dirs.exits);
  });
  // Replaces the name rather than appending to it, so each tag gives the whole title.
  tags.on("areaname", [this](const tag_data& tag) {
    area_name.clear();
    area_name.append(tag.data);
    if (view) view->redraw_panel();
  });
  tags.on("combat", [this](const tag_data&) {
    combat = true;
    if (view) view->redraw_panel();
  });
  tags.on("ncombat", [this](const tag_data&) {
    combat = false;
    if (view) view->redraw_panel();
  });
  // Lets other parts of the program step the cell size through the same path as the bracket keys.
  context.services.automap_cell_step = [this](int delta) { step_cell_size(delta); };
  send_command = context.services.send_command;
  panel_keys& keys = context.keys;
  // Ctrl+M with or without Shift.
  keys.bind("automap.switch", {'M', false}, [this] { toggle_display(); });
  keys.bind("automap.switch", {'M', true}, [this] { toggle_display(); });
  // The '1' key, with the same second flag as the Shift binding of M above.
  keys.bind("automap.switch_digit", {'1', true}, [this] { toggle_display(); });
  keys.bind("automap.smaller", {'[', false}, [this] { step_cell_size(-2); });
  keys.bind("automap.larger", {']', false}, [this] { step_cell_size(2); });
  // Settings are known only from here on, so the first sizing and placement wait until now.
  fit_to_cell_size();
  apply_placement();
}

void automap_controller::toggle_display() {
  settings->set_automap_display(settings->get_automap_display() ? 0 : 1);
}

// Snaps the current setting through the geometry table before adding delta, then snaps the result
// again, so only sizes the table allows are ever stored.
void automap_controller::step_cell_size(int delta) {
  if (!settings) return;
  int size = automap_geometry_for(settings->get_automap_size()).cell_size;
  settings->set_automap_size(automap_geometry_for(size + delta).cell_size);
}

// Layouts 1 and 2 put the map in the frame's left column; without settings the layout counts as 0.
bool automap_controller::left_layout() const {
  int layout = settings ? settings->get_current_layout() : 0;
  return layout == 1 || layout == 2;
}

void automap_controller::walk(const char* direction) {
  if (send_command) send_command(direction, true);
}

void automap_controller::own_frame_closed() {
  if (settings) settings->set_automap_display(0);
}

void automap_controller::own_frame_moved(int x, int y) {
  if (settings) settings->store_automap_window_position(x, y);
}

automap_title_look automap_controller::title() const {
  automap_title_look look;
  look.connected = connected;
  look.combat = combat;
  look.area_name = area_name.contents();
  return look;
}

// connected and playing mark the panel connected. dropping also clears combat, the area name and
// the model. All three reapply the placement, because a map inside the main text shows only while
// connected; any event redraws when a view exists.
void automap_controller::on_connection(connection_event event) {
  if (event == connection_event::connected || event == connection_event::playing) {
    connected = true;
    model.set_connected(true);
  }
  if (event == connection_event::dropping) {
    connected = false;
    model.set_connected(false);
    combat = false;
    area_name.clear();
    model.reset();
  }
  if (event == connection_event::playing || event == connection_event::dropping || event == connection_event::connected)
    apply_placement();
  if (!view) return;
  view->redraw_panel();
  view->redraw_picture();
}

// A size change resizes the view before placing it, because the placement reads the view's bounds.
void automap_controller::on_setting(setting_id id, int) {
  if (id == setting_id::automap_size) {
    fit_to_cell_size();
    apply_placement();
  }
  if (id == setting_id::automap_display || id == setting_id::automap_docked || id == setting_id::current_layout)
    apply_placement();
  // The frame takes the theme's colour; the frame switches the theme after telling the panels.
  if (id == setting_id::current_theme && view) view->schedule_panel_redraw();
}

void automap_controller::flash() {
  if (view) view->start_flash();
}

void automap_controller::on_text_font() {
  if (view) view->redraw_picture();
}

void automap_controller::on_button_font() {
  if (view) view->redraw_panel();
}

// Asks for the left column's first slot only when the map is shown, docked and under a left
// layout, at the view's current size; otherwise the request stays empty.
layout_request automap_controller::wanted() const {
  if (!view || !settings) return {};
  if (!settings->get_automap_display() || !settings->get_automap_docked() || !left_layout()) return {};
  automap_box size = view->bounds();
  return {layout_slot::left_first, size.width, size.height};
}

// The layout's position and hiding apply only to a map in the frame column; the other places
// handle their own bounds and visibility.
void automap_controller::place(int x, int y, int width, int height) {
  if (view && view->place() == automap_place::frame_column) view->set_bounds({x, y, width, height});
}

void automap_controller::hide() {
  if (view && view->place() == automap_place::frame_column) view->set_visible(false);
}

// The panel's size follows its cell size, so the layout keeps the map's place.
void automap_controller::fit_to_cell_size() {
  if (!settings) return;
  automap_geometry g = automap_geometry_for(settings->get_automap_size());
  if (g.cell_size != model.cell_size()) model.set_cell_size(g.cell_size);
  if (!view) return;
  view->set_size(g.panel_width, g.panel_height);
  view->redraw_picture();
}

// The column's width is always set to the map's width. Example: a map 203 pixels wide gives (203 -
// 5) / 18 = 11 per cell and a margin of 22, so the map sits at x = text_width - 225, y = 22, and
// when the map is visible the column's y becomes 22 + height + 22.
void automap_controller::place_docked(docked_column& column) {
  if (!view) return;
  automap_box map = view->bounds();
  column.width = map.width;
  if (view->place() != automap_place::main_text) return;
  // Two cells from the text's top right corner; the width (18 cells and 5 pixels) gives the
  // cell size.
  column.margin = 2 * ((map.width - 5) / 18);
  view->set_bounds({column.text_width - map.width - column.margin, column.margin, map.width, map.height});
  if (view->visible()) column.y = column.margin + map.height + column.margin;
}

// Only the own frame reuses a stored window position; any other place hides the own frame.
void automap_controller::apply_placement() {
  if (!view || !settings) return;
  bool shown = settings->get_automap_display() != 0;
  automap_place where = automap_place::frame_column;
  if (!settings->get_automap_docked())
    where = automap_place::own_frame;
  else if (!left_layout())
    where = automap_place::main_text;
  view->move_to(where);
  if (where == automap_place::own_frame) {
    automap_point kept;
    bool has_kept = settings->get_automap_window_position(&kept.x, &kept.y);
    view->show_own_frame(shown, has_kept ? std::optional<automap_point>(kept) : std::nullopt);
  } else {
    view->show_own_frame(false, std::nullopt);
  }
  // Inside the main text the map shows only while connected; the text window places it.
  view->set_visible(shown && (where != automap_place::main_text || connected));
  if (where == automap_place::main_text) view->relayout_main_text();
  if (view->visible()) {
    view->redraw_panel();
    view->redraw_picture();
  }
}
