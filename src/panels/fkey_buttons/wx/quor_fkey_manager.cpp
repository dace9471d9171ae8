#include "panels/fkey_buttons/wx/quor_fkey_manager.h"

#include "config/vconfig.h"
#include "net/tag_router.h"
#include "panels/panel_names.h"
#include "panels/fkey_buttons/wx/quor_fkey_button.h"

quor_fkey_manager::quor_fkey_manager(wxWindow* parent, command_editor_frame& frame)
    : quor_transparent_window(parent) {
  shown = 0;
  for (int i = 0; i < fkey_model::count; i++) {
    keys[i] = new quor_fkey_button(parent, frame, i);
    keys[i]->Hide();
  }
}

const char* quor_fkey_manager::name() const { return panel_names::fkey_buttons; }

void quor_fkey_manager::attach(panel_context& context) {
  tag_router& tags = context.tags;
  tags.on_numbered("bf", [this](const tag_data& tag) {
    if (model.setup_button(tag.name, tag.data)) apply_model();
  });
}

// The labels show while a character plays.
void quor_fkey_manager::on_connection(connection_event event) {
  if (event == connection_event::playing) hide_if_switched_off();
  if (event == connection_event::playing || event == connection_event::dropping) {
    model.set_label_shown(event == connection_event::playing);
    apply_model();
  }
}

void quor_fkey_manager::apply_model() {
  for (int i = 0; i < fkey_model::count; i++) keys[i]->set_label(model.key(i).label, model.key(i).label_shown);
}

void quor_fkey_manager::on_setting(setting_id, int) { hide_if_switched_off(); }

void quor_fkey_manager::hide_if_switched_off() {
  if (shown && !VConfig::instance().get_fkey_button_display()) show(false);
}

layout_request quor_fkey_manager::wanted() const {
  if (!VConfig::instance().get_fkey_button_display()) return {};
  return {layout_slot::bottom_bar_fixed, fkey_model::width_for_height(fkey_model::bar_height), fkey_model::bar_height};
}

void quor_fkey_manager::place(int new_x, int new_y, int new_width, int new_height) {
  set_area(new_x, new_y, new_width, new_height);
  layout();
  show(true);
}

void quor_fkey_manager::show(bool flag) {
  shown = flag ? 1 : 0;
  for (quor_fkey_button* k : keys) {
    k->Show(flag);
    if (flag) k->redraw_now();
  }
}

void quor_fkey_manager::layout() {
  for (const button_place& p : fkey_model::layout(x, y, height))
    keys[p.index]->set_geometry(p.x, p.y, p.width, p.height);
}

void quor_fkey_manager::redraw_buttons() {
  for (quor_fkey_button* k : keys) k->refresh_looks();
}
