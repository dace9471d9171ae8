/*
 * Keeps the popups the server defined in this session, in creation order, each owning its window
 * view. create_window parses a definition, refuses duplicates and anything past max_windows, asks
 * the host for a hidden window, sizes and places it, and gives it a menu id while ids remain.
 * Buttons, menu ids and Control-n all reach toggle, and open and close send "vclwindow open/close
 * <name>" lines to the server. The remembered geometry lives in VConfig when one is set, is read
 * at creation, and is written back on moves, resets and destroy_all.
 */
#include "panels/popups/popup_set.h"

#include <algorithm>
#include <cstring>

#include "config/vconfig.h"
#include "util/debug_log.h"

void popup_set::create_window(const char* data, int length) {
  popup_definition definition;
  popup_parse_result result = parse_popup_definition(data, length, definition);
  if (result != popup_parse_result::ok) {
    // Parse failures are logged only above debug level 1, then the payload is dropped.
    if (debug_level > 1) debug_log("%s", popup_parse_message(result));
    return;
  }
  // A repeated name is ignored, so the first definition with that name and its window stay as they
  // were.
  if (find(definition.name.c_str())) return;
  // bound_logged makes the over-limit message appear once until destroy_all clears it.
  if ((int)popups.size() >= max_windows) {
    if (!bound_logged && debug_level > 0)
      debug_log("Error in quor_popup_manager::create_window(), more than %d popup windows.\n", max_windows);
    bound_logged = true;
    return;
  }
  auto p = std::make_unique<popup>();
  p->definition = definition;
  p->view = host.make_window(p->definition);
  popup_geometry saved;
  if (config) saved = config->get_popup_geometry(definition.name.c_str());
  // A stored width of 0 means no remembered size, which is what reset_window_positions writes, so
  // the text size is used instead.
  if (saved.width != 0) {
    p->view->set_client_size(saved.width, saved.height);
  } else {
    int width, height;
    text_size(*p, &width, &height);
    p->view->set_client_size(width, height);
  }
  // The window is moved to the saved x and y even when no size was remembered.
  p->view->move(saved.x, saved.y);
  // The definition's columns and rows go into the stored geometry along with the position.
  saved.columns = definition.columns;
  saved.rows = definition.rows;
  if (config) config->store_popup_geometry(saved);
  // The first sixteen popups get ids first_popup to first_popup + 15 (6111 to 6126). Later ones
  // keep menu_id 0 and are reached only by button or Control-n.
  if (menu_item_count < popup_menu_ids::max_popup_items) {
    p->menu_id = popup_menu_ids::first_popup + menu_item_count++;
  } else if (debug_level > 1) {
    debug_log("quor_mw::add_popup_menu_item : too many popup windows!\n");
  }
  p->view->set_button_state(0);
  // A menuonly popup never shows a button.
  p->view->set_button_shown(!definition.menuonly);
  popups.push_back(std::move(p));
  host.menu_changed();
  if (!definition.menuonly) host.bar_changed();
}

void popup_set::text_size(const popup& p, int* width, int* height) const {
  // Columns and rows are clamped to 1..max_text_size. With 80 columns, 24 rows, char width 8 and
  // line height 14, the size is 640 by 24*14 + 7 = 343.
  int columns = std::min(std::max(p.definition.columns, 1), max_text_size);
  int rows = std::min(std::max(p.definition.rows, 1), max_text_size);
  int line = host.line_height();
  *width = columns * host.char_width();
  *height = rows * line + line / 2;
}

popup_set::popup* popup_set::find(const char* name) const {
  if (!name) return nullptr;
  for (const auto& p : popups)
    if (p->definition.name == name) return p.get();
  return nullptr;
}

redirect_display* popup_set::find_display(const char* name) {
  popup* p = find(name);
  return p ? &p->view->display() : nullptr;
}

// Whether the window is shown decides open or close. Focus returns to the main window either way.
void popup_set::toggle(popup& p) {
  if (p.view->is_shown())
    close_window(p);
  else
    open(p);
  host.focus_main();
}

void popup_set::open(popup& p) {
  p.view->set_button_state(1);
  // The server is told of the opening before the definition's own command is sent.
  std::string line = "vclwindow open " + p.definition.name;
  host.send_command(line.c_str());
  host.send_command(p.definition.command.c_str());
  p.view->show();
  // The position is checked only after show, against the current screen size.
  popup_rect at = p.view->geometry();
  if (debug_level > 1) debug_log("quor_popup_button::toggle_state(), position %d, %d.\n", at.x, at.y);
  int screen_width, screen_height;
  host.screen_size(&screen_width, &screen_height);
  if (keep_popup_on_screen(&at.x, &at.y, at.width, screen_width, screen_height)) p.view->move(at.x, at.y);
  host.menu_changed();
}

void popup_set::close_window(popup& p) {
  p.view->set_button_state(0);
  std::string line = "vclwindow close " + p.definition.name;
  host.send_command(line.c_str());
  p.view->hide();
  host.menu_changed();
}

// Only a shown window sends the close line, so a close box on a hidden window tells the server
// nothing.
void popup_set::close(popup& p) {
  if (p.view->is_shown()) close_window(p);
  host.focus_main();
}

std::vector<popup_set::popup*> popup_set::bar_buttons() const {
  std::vector<popup*> order;
  for (auto it = popups.rbegin(); it != popups.rend(); ++it)
    if (!(*it)->definition.menuonly) order.push_back(it->get());
  return order;
}

// Bar popups come first, then menu-only ones, each newest first. With A (bar), B (menuonly) and C
// (bar) created in that order, the result is C, A, B, so Control-1 toggles C.
std::vector<popup_set::popup*> popup_set::popup_order() const {
  std::vector<popup*> order = bar_buttons();
  for (auto it = popups.rbegin(); it != popups.rend(); ++it)
    if ((*it)->definition.menuonly) order.push_back(it->get());
  return order;
}

void popup_set::toggle_by_position(int position) {
  std::vector<popup*> order = popup_order();
  // Positions count from 1; anything outside 1..size is ignored.
  if (position < 1 || position > (int)order.size()) return;
  toggle(*order[position - 1]);
}

void popup_set::toggle_by_menu_id(int id) {
  for (const auto& p : popups)
    if (p->menu_id == id) return toggle(*p);
}

void popup_set::reset_window_positions() {
  for (const auto& p : popups) {
    int width, height;
    text_size(*p, &width, &height);
    p->view->move(48, 48);
    p->view->set_client_size(width, height);
    if (!config) continue;
    popup_geometry g = config->get_popup_geometry(p->definition.name.c_str());
    g.x = g.y = 48;
    // The width and height are stored as 0, so the next create_window sizes the window from its
    // text again.
    g.width = g.height = 0;
    config->store_popup_geometry(g);
  }
}

void popup_set::save_window_positions() {
  for (const auto& p : popups) save_window_position(p->definition.name.c_str());
}

void popup_set::save_window_position(const char* name) {
  popup* p = find(name);
  if (!p || !config) return;
  popup_rect at = p->view->geometry();
  // The stored entry is read first, so its columns and rows survive; only position and client size
  // are replaced.
  popup_geometry g = config->get_popup_geometry(name);
  g.x = at.x;
  g.y = at.y;
  g.width = at.width;
  g.height = at.height;
  config->store_popup_geometry(g);
}

void popup_set::destroy_all() {
  // Positions are saved before clearing, because clearing the popups destroys their views. The
  // counter reset makes menu ids start again at first_popup.
  save_window_positions();
  popups.clear();
  menu_item_count = 0;
  bound_logged = false;
  host.menu_changed();
  host.bar_changed();
}

// The newest item stands at the top of the menu, as each one is inserted there.
std::vector<menu_item> popup_set::menu_items(bool game_server) const {
  std::vector<menu_item> items;
  for (auto it = popups.rbegin(); it != popups.rend(); ++it)
    if ((*it)->menu_id)
      items.push_back({menu_item::check, (*it)->menu_id, (*it)->definition.name, (*it)->view->is_shown(), true});
  // With no popups the menu holds only one disabled item: "Not Connected", or "Game servers only"
  // when game_server is false.
  if (items.empty() && popups.empty()) {
    items.push_back({menu_item::normal, popup_menu_ids::not_connected,
                     game_server ? "Not Connected" : "Game servers only", false, false});
    return items;
  }
  items.push_back({menu_item::separator, 0, "", false, true});
  items.push_back({menu_item::normal, popup_menu_ids::reset, "&Reset Window Positions", false, true});
  return items;
}

bool keep_popup_on_screen(int* x, int* y, int width, int screen_width, int screen_height) {
  bool moved = false;
  // The window must keep at least half its width on screen. With width 400 on a 1920-wide screen,
  // x must lie in -199..1719, so x = 1800 is reset to 48.
  if (*x < 1 - width / 2 || *x >= screen_width - width / 2) {
    if (debug_level > 1)
      debug_log("Warning in quor_popup_button::toggle_state(), X value %d too near display edge %d, resetting.\n", *x,
                screen_width);
    *x = 48;
    moved = true;
  }
  // y must lie in 0 to 20 pixels short of the screen height.
  if (*y < 0 || *y >= screen_height - 20) {
    if (debug_level > 1)
      debug_log("Warning in quor_popup_button::toggle_state(), Y value %d too near display edge %d, resetting.\n", *y,
                screen_height);
    *y = 48;
    moved = true;
  }
  return moved;
}

std::vector<popup_rect> lay_out_popup_bar(int x, int y, int, int height, int buttons) {
  std::vector<popup_rect> rects;
  // The width argument is unused. Buttons are squares of height - 7, at least 1, with a 4-pixel
  // margin and gap. A height of 46 gives 39-pixel buttons at x + 4, x + 47 and x + 90.
  int side = std::max(height - 7, 1);
  for (int i = 0; i < buttons; i++) rects.push_back({x + 4 + i * (side + 4), y + 4, side, side});
  return rects;
}
