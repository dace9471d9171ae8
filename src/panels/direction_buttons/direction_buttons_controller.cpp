/*
 * Connects the "dirs" tag, the settings and the frame layout to the direction button view.
 * Payloads update the model, and apply_model pushes its lit and enabled state to every button
 * whenever a view is present. Layout calls place, which keeps the corner and shows the buttons;
 * logins and settings changes can only hide them.
 */
#include "panels/direction_buttons/direction_buttons_controller.h"

#include "config/vconfig.h"
#include "net/tag_router.h"
#include "panels/panel_names.h"

void direction_buttons_controller::set_view(direction_buttons_view* buttons) {
  view = buttons;
  apply_model();
}

const char* direction_buttons_controller::name() const { return panel_names::direction_buttons; }

void direction_buttons_controller::attach(panel_context& context) {
  settings = &context.settings;
  context.tags.on("dirs", [this](const tag_data& tag) {
    // Buttons are updated only when the payload changed a light or the enable state.
    if (exits.apply_dirs(tag.data)) apply_model();
  });
}

void direction_buttons_controller::on_connection(connection_event event) {
  if (event == connection_event::playing) hide_if_switched_off();
  // A dropped connection disables every button but keeps which exits were lit.
  if (event == connection_event::dropped) {
    exits.enable_all(false);
    apply_model();
  }
}

void direction_buttons_controller::on_setting(setting_id, int) { hide_if_switched_off(); }

bool direction_buttons_controller::switched_on() const {
  // Before attach there are no settings, so the bar counts as switched off.
  return settings && settings->get_direction_button_enable();
}

void direction_buttons_controller::hide_if_switched_off() {
  if (is_shown && !switched_on()) show(false);
}

void direction_buttons_controller::flash() {
  if (view) view->flash_buttons();
}

void direction_buttons_controller::on_button_font() {
  if (view) view->refresh_looks();
}

layout_request direction_buttons_controller::wanted() const {
  if (!switched_on()) return {};
  // Zero sizes: the model's fixed layout decides how much room the buttons take.
  return {layout_slot::right_top, 0, 0};
}

void direction_buttons_controller::place(int new_x, int new_y, int, int) {
  x = new_x;
  y = new_y;
  show(true);
}

void direction_buttons_controller::show(bool flag) {
  is_shown = flag;
  if (!view) return;
  // Places come from the corner stored by place; hiding leaves every button where it was.
  if (flag)
    for (const button_place& p : direction_buttons_model::layout(x, y)) view->place_button(p);
  for (int i = 0; i < direction_buttons_model::count; i++) view->show_button(i, flag);
}

void direction_buttons_controller::apply_model() {
  if (!view) return;
  for (int i = 0; i < direction_buttons_model::count; i++) view->set_button(i, exits.highlighted(i), exits.enabled());
}
