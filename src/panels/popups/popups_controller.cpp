/*
 * Joins the popup model to the panel framework and the toolkit: it acts as popup_set's host by
 * forwarding to the popups_view and falling back to defaults while there is none. attach wires the
 * "window_create" tag, the services, and the bar and Control-n keys. Connection events clear the
 * popups and refresh the menu. Player actions from the view arrive by popup name and are looked up
 * in the set. menu_shown caches the last items so the menu is rebuilt only when ids or labels
 * change.
 */
#include "panels/popups/popups_controller.h"

#include "config/vconfig.h"
#include "net/tag_router.h"
#include "panels/panel_keys.h"
#include "panels/panel_names.h"

const char* popups_controller::name() const { return panel_names::popup_buttons; }

void popups_controller::attach(panel_context& context) {
  settings = &context.settings;
  // From here the set can read and store window geometry.
  set.use_settings(context.settings);
  panel_services& services = context.services;
  // The windows come from the view.
  context.tags.on("window_create", [this](const tag_data& tag) {
    // make_window calls the view without a check, so tags that arrive before set_view are dropped,
    // not kept for later.
    if (view) set.create_window(tag.data, tag.length);
  });
  // Output redirection finds popup displays by name through this.
  services.popups = &set;
  send = services.send_command;
  plain_connection = services.plain_connection;
  is_connected = services.connected;
  popup_text = services.popup_text;
  context.keys.bind("popups.switch", {'8', true}, [this] {
    // Flips the popup display setting between 0 and 1. Turning it off hides the bar through
    // on_setting.
    settings->set_popup_display(settings->get_popup_display() ? 0 : 1);
  });
  // Ctrl+1 is the first popup, Ctrl+0 the tenth.
  for (int position = 1; position <= 10; position++) {
    std::string key_name = "popups.toggle_" + std::to_string(position);
    // position % 10 maps 1..9 to '1'..'9' and 10 to '0', so Ctrl+0 reaches the tenth popup in
    // popup_order.
    context.keys.bind(key_name.c_str(), {'0' + position % 10, false}, [this, position] {
      if (connected()) set.toggle_by_position(position);
    });
  }
}

// The popups belong to the connection: the server defines them again after the next login.
void popups_controller::on_connection(connection_event event) {
  // The popups are destroyed while dropping, when their windows still exist to have their
  // positions saved.
  if (event == connection_event::dropping) set.destroy_all();
  // The empty menu's label follows the kind of server.
  if (event == connection_event::connected || event == connection_event::dropped) menu_changed();
}

void popups_controller::on_setting(setting_id id, int value) {
  // Only turning the bar off acts here; turning it on waits for place.
  if (id == setting_id::popup_display && !value) show(false);
}

void popups_controller::on_text_font() {
  // popup_order covers menu-only popups too, since every window shows text.
  for (popup_set::popup* p : set.popup_order()) p->view->text_font_changed();
}

void popups_controller::on_button_font() {
  for (popup_set::popup* p : set.popup_order()) p->view->refresh_button_looks();
}

void popups_controller::flash() {
  for (popup_set::popup* p : set.bar_buttons()) p->view->flash_button();
}

layout_request popups_controller::wanted() const {
  // With no settings yet, or the bar off, the request is empty. Otherwise the bar is 46 high,
  // which gives 39-pixel buttons.
  if (!settings || !settings->get_popup_display()) return {};
  return {layout_slot::bottom_bar_fill, 0, 46};
}

void popups_controller::place(int new_x, int new_y, int new_width, int new_height) {
  x = new_x;
  y = new_y;
  width = new_width;
  height = new_height;
  // The buttons are shown here, since place is called only when the layout gives the bar room.
  show(true);
  layout();
}

void popups_controller::show(bool flag) {
  is_shown = flag;
  // Only bar buttons are touched; menu-only popups keep their buttons hidden.
  for (popup_set::popup* p : set.bar_buttons()) p->view->set_button_shown(flag);
}

void popups_controller::layout() {
  std::vector<popup_set::popup*> bar = set.bar_buttons();
  // One rect is made for each bar button, so at[i] always exists.
  std::vector<popup_rect> at = lay_out_popup_bar(x, y, width, height, (int)bar.size());
  for (size_t i = 0; i < bar.size(); i++) {
    bar[i]->view->place_button(at[i]);
    bar[i]->view->set_button_shown(is_shown);
  }
}

void popups_controller::button_pressed(const std::string& popup) {
  if (popup_set::popup* p = set.find(popup.c_str())) set.toggle(*p);
}

void popups_controller::close_requested(const std::string& popup) {
  if (popup_set::popup* p = set.find(popup.c_str())) set.close(*p);
}

void popups_controller::window_moved(const std::string& popup) { set.save_window_position(popup.c_str()); }

void popups_controller::menu_chosen(int id) {
  // The disabled not_connected item is ignored; every other id is looked up among the popups' menu
  // ids.
  if (id == popup_menu_ids::reset)
    set.reset_window_positions();
  else if (id != popup_menu_ids::not_connected)
    set.toggle_by_menu_id(id);
}

void popups_controller::shown_text(const std::string& popup, const char* text, int length) {
  if (popup_text) popup_text(popup, text, length);
}

void popups_controller::closing() {
  // Clearing the cache makes any later menu_changed rebuild the whole menu.
  menu_shown.clear();
  set.save_window_positions();
}

std::unique_ptr<popup_window_view> popups_controller::make_window(const popup_definition& definition) {
  return view->make_window(definition);
}

// With no view, sizes fall back to a char width of 1 and a line height of 14.
int popups_controller::char_width() { return view ? view->char_width() : 1; }

int popups_controller::line_height() { return view ? view->line_height() : 14; }

void popups_controller::send_command(const char* line) {
  if (send) send(line, false);
}

void popups_controller::screen_size(int* width, int* height) {
  *width = *height = 0;
  if (view) view->screen_size(width, height);
}

void popups_controller::focus_main() {
  if (view) view->focus_main();
}

// Only the marks change when the same items stay; otherwise the menu is made again in its place.
void popups_controller::menu_changed() {
  if (!view || !view->has_menu()) return;
  // game_server is false only when plain_connection exists and returns true.
  std::vector<menu_item> items = set.menu_items(!plain_connection || !plain_connection());
  // Ids and labels decide whether the menu must be rebuilt; a change only in checked state updates
  // the marks.
  bool same = items.size() == menu_shown.size();
  for (size_t i = 0; same && i < items.size(); i++)
    same = items[i].id == menu_shown[i].id && items[i].label == menu_shown[i].label;
  if (!same)
    view->rebuild_menu(items);
  else
    for (const menu_item& item : items)
      if (item.kind == menu_item::check) view->check_menu_item(item.id, item.checked);
  menu_shown = items;
}
