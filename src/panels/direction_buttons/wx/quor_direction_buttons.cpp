#include "panels/direction_buttons/wx/quor_direction_buttons.h"

#include "config/vconfig.h"
#include "net/tag_router.h"
#include "panels/panel_names.h"
#include "panels/wx/quor_command_button.h"

quor_direction_buttons::quor_direction_buttons(wxWindow* parent, command_editor_frame& frame)
    : quor_transparent_window(parent) {
  width = direction_buttons_model::bar_width;
  height = direction_buttons_model::bar_height;
  shown = 0;
  for (int i = 0; i < direction_buttons_model::count; i++) {
    const direction_button_spec& spec = direction_buttons_model::spec(i);
    buttons[i] = new quor_command_button(parent, frame, spec.label, spec.command, "direction button");
    buttons[i]->Hide();
  }
  apply_model();
}

const char* quor_direction_buttons::name() const { return panel_names::direction_buttons; }

void quor_direction_buttons::attach(panel_context& context) {
  tag_router& tags = context.tags;
  tags.on("dirs", [this](const tag_data& tag) {
    if (model.apply_dirs(tag.data)) apply_model();
  });
}

void quor_direction_buttons::on_connection(connection_event event) {
  if (event == connection_event::playing) hide_if_switched_off();
  if (event == connection_event::dropped) {
    model.enable_all(false);
    apply_model();
  }
}

void quor_direction_buttons::apply_model() {
  for (int i = 0; i < direction_buttons_model::count; i++) {
    buttons[i]->set_highlight(model.highlighted(i));
    buttons[i]->enable(model.enabled());
  }
}

void quor_direction_buttons::flash() {
  for (quor_command_button* b : buttons) b->start_flash();
}

void quor_direction_buttons::on_setting(setting_id, int) { hide_if_switched_off(); }

void quor_direction_buttons::hide_if_switched_off() {
  if (shown && !VConfig::instance().get_direction_button_enable()) show(false);
}

layout_request quor_direction_buttons::wanted() const {
  if (!VConfig::instance().get_direction_button_enable()) return {};
  return {layout_slot::right_top, 0, 0};
}

void quor_direction_buttons::place(int new_x, int new_y, int new_width, int new_height) {
  set_area(new_x, new_y, new_width, new_height);
  show(true);
}

void quor_direction_buttons::show(bool flag) {
  shown = flag ? 1 : 0;
  if (flag) layout();
  for (quor_command_button* b : buttons) {
    b->Show(flag);
    if (flag) b->redraw_now();
  }
}

void quor_direction_buttons::layout() {
  for (const button_place& p : direction_buttons_model::layout(x, y))
    buttons[p.index]->set_geometry(p.x, p.y, p.width, p.height);
}

void quor_direction_buttons::redraw_buttons() {
  for (quor_command_button* b : buttons) b->refresh_looks();
}
