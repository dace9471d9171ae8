#include "panels/hint_buttons/wx/quor_hint_buttons.h"

#include "config/vconfig.h"
#include "net/tag_router.h"
#include "panels/panel_names.h"
#include "panels/wx/quor_command_button.h"

quor_hint_buttons::quor_hint_buttons(wxWindow* parent, command_editor_frame& frame)
    : quor_transparent_window(parent) {
  width = hint_buttons_model::width;
  // Hidden until the frame's layout gives the column its place.
  shown = 0;
  for (quor_command_button*& b : buttons) {
    b = new quor_command_button(parent, frame, "", "", "hint button");
    b->Hide();
  }
  // The client starts disconnected.
  model.set_disconnected_defaults();
  apply_model();
}

const char* quor_hint_buttons::name() const { return panel_names::hint_buttons; }

void quor_hint_buttons::attach(panel_context& context) {
  tag_router& tags = context.tags;
  tags.on("bclear", [this](const tag_data&) {
    model.clear_all();
    apply_model();
  });
  tags.on_numbered("b", [this](const tag_data& tag) {
    if (model.setup_button(tag.name, tag.data)) apply_model();
  });
}

void quor_hint_buttons::on_connection(connection_event event) {
  if (event == connection_event::playing) hide_if_switched_off();
  // A fresh connection starts with no server-defined hints; a drop brings back "Connect" and "Quit".
  if (event == connection_event::connecting) {
    model.clear_all();
    apply_model();
  } else if (event == connection_event::dropped) {
    model.set_disconnected_defaults();
    apply_model();
  }
}

void quor_hint_buttons::apply_model() {
  for (int i = 0; i < hint_buttons_model::count; i++) {
    const hint_button& hint = model.button(i);
    buttons[i]->set_label(hint.label.c_str());
    buttons[i]->set_command(hint.command.c_str());
    buttons[i]->set_highlight(hint.highlighted);
    buttons[i]->enable(hint.enabled);
  }
  layout();
}

void quor_hint_buttons::flash() {
  for (quor_command_button* b : buttons) b->start_flash();
}

void quor_hint_buttons::on_setting(setting_id, int) { hide_if_switched_off(); }

void quor_hint_buttons::hide_if_switched_off() {
  if (shown && !VConfig::instance().get_hint_button_enable()) show(false);
}

layout_request quor_hint_buttons::wanted() const {
  if (!VConfig::instance().get_hint_button_enable()) return {};
  return {layout_slot::right_fill, 0, 0};
}

void quor_hint_buttons::place(int new_x, int new_y, int new_width, int new_height) {
  set_area(new_x, new_y, new_width, new_height);
  show(true);
}

void quor_hint_buttons::show(bool flag) {
  shown = flag ? 1 : 0;
  if (flag) {
    layout();
    return;
  }
  for (quor_command_button* b : buttons) b->Hide();
}

void quor_hint_buttons::layout() {
  if (!shown) return;
  bool placed[hint_buttons_model::count] = {};
  for (const button_place& p : model.layout(x, y)) {
    quor_command_button* b = buttons[p.index];
    b->set_geometry(p.x, p.y, p.width, p.height);
    b->Show();
    b->redraw_now();
    placed[p.index] = true;
  }
  for (int i = 0; i < hint_buttons_model::count; i++)
    if (!placed[i]) buttons[i]->Hide();
}

void quor_hint_buttons::redraw_buttons() {
  for (quor_command_button* b : buttons) b->refresh_looks();
}
