/*
 * Keeps the hint buttons' model in step with the "bclear" and numbered "b" tags and with
 * connection events, and pushes it to the view when there is one. The layout manager calls wanted
 * and then place; place stores the origin and shows the buttons. layout then sets each button the
 * model places from that origin and hides the rest. Turning the setting off hides the buttons at
 * once, while showing them again waits for the next place call.
 */
#include "panels/hint_buttons/hint_buttons_controller.h"

#include "config/vconfig.h"
#include "net/tag_router.h"
#include "panels/panel_names.h"

void hint_buttons_controller::set_view(hint_buttons_view* buttons) {
  view = buttons;
  // Pushes the current model at once, so a view that joins late still gets the hints known so far.
  apply_model();
}

const char* hint_buttons_controller::name() const { return panel_names::hint_buttons; }

void hint_buttons_controller::attach(panel_context& context) {
  settings = &context.settings;
  context.tags.on("bclear", [this](const tag_data&) {
    hints.clear_all();
    apply_model();
  });
  context.tags.on_numbered("b", [this](const tag_data& tag) {
    // Redraws only when setup_button reports the tag was taken.
    if (hints.setup_button(tag.name, tag.data)) apply_model();
  });
}

void hint_buttons_controller::on_connection(connection_event event) {
  if (event == connection_event::playing) hide_if_switched_off();
  // A fresh connection starts with no server-defined hints; a drop brings back "Connect" and "Quit".
  if (event == connection_event::connecting) {
    hints.clear_all();
    apply_model();
  } else if (event == connection_event::dropped) {
    hints.set_disconnected_defaults();
    apply_model();
  }
}

void hint_buttons_controller::on_setting(setting_id, int) { hide_if_switched_off(); }

bool hint_buttons_controller::switched_on() const { return settings && settings->get_hint_button_enable(); }

void hint_buttons_controller::hide_if_switched_off() {
  // Hides only buttons that are shown; nothing here ever shows them.
  if (is_shown && !switched_on()) show(false);
}

void hint_buttons_controller::flash() {
  if (view) view->flash_buttons();
}

void hint_buttons_controller::on_button_font() {
  if (view) view->refresh_looks();
}

layout_request hint_buttons_controller::wanted() const {
  if (!switched_on()) return {};
  return {layout_slot::right_fill, 0, 0};
}

void hint_buttons_controller::place(int new_x, int new_y, int, int) {
  x = new_x;
  y = new_y;
  show(true);
}

void hint_buttons_controller::show(bool flag) {
  is_shown = flag;
  if (flag) {
    layout();
    return;
  }
  if (view)
    for (int i = 0; i < hint_buttons_model::count; i++) view->show_button(i, false);
}

void hint_buttons_controller::layout() {
  if (!is_shown || !view) return;
  // Marks the indices the model laid out this time, so a button it drops does not stay on screen.
  bool placed[hint_buttons_model::count] = {};
  for (const button_place& p : hints.layout(x, y)) {
    view->place_button(p);
    view->show_button(p.index, true);
    placed[p.index] = true;
  }
  for (int i = 0; i < hint_buttons_model::count; i++)
    if (!placed[i]) view->show_button(i, false);
}

void hint_buttons_controller::apply_model() {
  if (!view) return;
  for (int i = 0; i < hint_buttons_model::count; i++) view->set_button(i, hints.button(i));
  layout();
}
