/*
 * Feeds the "bf" tags, login state and settings to the function-key bar's view. The model holds
 * each key's label and shown flag, and apply_model pushes both to all eight keys whenever a view
 * is present. Layout calls place, which lays the keys out in the height it is given and shows
 * them, while logins and settings changes can only hide the bar.
 */
#include "panels/fkey_buttons/fkey_buttons_controller.h"

#include "config/vconfig.h"
#include "net/tag_router.h"
#include "panels/panel_keys.h"
#include "panels/panel_names.h"

void fkey_buttons_controller::set_view(fkey_buttons_view* keys) {
  view = keys;
  apply_model();
}

const char* fkey_buttons_controller::name() const { return panel_names::fkey_buttons; }

void fkey_buttons_controller::attach(panel_context& context) {
  settings = &context.settings;
  context.tags.on_numbered("bf", [this](const tag_data& tag) {
    // Keys are updated only when setup_button accepted the tag for one of keys 1 to 8.
    if (labels.setup_button(tag.name, tag.data)) apply_model();
  });
  context.keys.bind("fkey_buttons.switch", {'7', true}, [this] {
    // Any non-zero display setting becomes 0, and 0 becomes 1.
    settings->set_fkey_button_display(settings->get_fkey_button_display() ? 0 : 1);
  });
}

// The labels show while a character plays.
void fkey_buttons_controller::on_connection(connection_event event) {
  if (event == connection_event::playing) hide_if_switched_off();
  if (event == connection_event::playing || event == connection_event::dropping) {
    // Playing shows every key's label and dropping hides them all, whatever each label holds.
    labels.set_label_shown(event == connection_event::playing);
    apply_model();
  }
}

void fkey_buttons_controller::on_setting(setting_id, int) { hide_if_switched_off(); }

bool fkey_buttons_controller::switched_on() const { return settings && settings->get_fkey_button_display(); }

void fkey_buttons_controller::hide_if_switched_off() {
  if (is_shown && !switched_on()) show(false);
}

void fkey_buttons_controller::on_button_font() {
  if (view) view->refresh_looks();
}

layout_request fkey_buttons_controller::wanted() const {
  if (!switched_on()) return {};
  // With the bar 46 pixels high, it asks for 8*46-10 = 358 pixels along the bottom edge.
  return {layout_slot::bottom_bar_fixed, fkey_model::width_for_height(fkey_model::bar_height), fkey_model::bar_height};
}

void fkey_buttons_controller::place(int x, int y, int, int height) {
  // Keys are laid out from the height the layout grants, which need not be bar_height.
  if (view)
    for (const button_place& p : fkey_model::layout(x, y, height)) view->place_button(p);
  show(true);
}

void fkey_buttons_controller::show(bool flag) {
  is_shown = flag;
  if (!view) return;
  for (int i = 0; i < fkey_model::count; i++) view->show_button(i, flag);
}

void fkey_buttons_controller::apply_model() {
  if (!view) return;
  for (int i = 0; i < fkey_model::count; i++) view->set_label(i, labels.key(i).label, labels.key(i).label_shown);
}
