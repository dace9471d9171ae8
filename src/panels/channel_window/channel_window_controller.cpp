/*
 * Joins the channel model to the frame and the toolkit. It is the model's page factory, drawing
 * pages from the view, and it hands the diversion to the frame's services. Every change to
 * channels, sets, tab clicks or placement runs layout and then show: layout sizes the strip from
 * the tab font and the shown set's count and places each tab and page; show settles the current
 * channel and shows the shown set's tabs, the current page, or the placeholder when the set is
 * empty. settings and view stay null until attach and set_view run.
 */
#include "panels/channel_window/channel_window_controller.h"

#include "config/vconfig.h"
#include "panels/panel_keys.h"
#include "panels/panel_names.h"
#include "panels/setting_step.h"

namespace {

// Every page comes from the view as a channel_window_page.
channel_window_page& page_of(const channel_list::channel& c) { return static_cast<channel_window_page&>(*c.page); }

}  // namespace

channel_window_controller::channel_window_controller(text_output& main_text)
    : diversion(list, main_text, [this] {
        return channel_text_to_main(settings && settings->get_channel_window_enable(),
                                    settings && settings->get_channel_window_dupe());
      }) {
  // A new channel changes the shown set's count, so the tabs are laid out again and kept at the
  // current visibility.
  diversion.channels_changed = [this] {
    layout();
    show(is_shown);
  };
}

void channel_window_controller::set_view(channel_window_view* window) {
  view = window;
  if (view) show(is_shown);
}

const char* channel_window_controller::name() const { return panel_names::channel_window; }

void channel_window_controller::attach(panel_context& context) {
  settings = &context.settings;
  panel_services& services = context.services;
  services.channel = &diversion;
  diversion.text_tap = services.channel_text;
  // These scrolling requests go to the current channel's page, or to the placeholder while there
  // is no current channel.
  services.channel_following = [this] { return current_page().following(); };
  services.channel_follow_end = [this] { current_page().follow_end(); };
  services.channel_reset_selection = [this] { current_page().reset_selection(); };
  services.clear_channel_windows = [this] {
    list.clear_all();
    show(is_shown);
  };
  // step_height reads settings without a null check. The key bindings made here are its only
  // callers, so attach has always set settings first.
  context.keys.bind("channel_window.taller", {'+', true}, [this] { step_height(height_step); });
  context.keys.bind("channel_window.shorter", {'-', true}, [this] { step_height(-height_step); });
}

void channel_window_controller::step_height(int delta) {
  int old_height = settings->get_channel_window_height();
  int height = stepped_setting(old_height, delta, lowest_height, highest_height);
  if (height != old_height) settings->set_channel_window_height(height);
}

void channel_window_controller::on_connection(connection_event event) {
  if (event == connection_event::playing) playing = true;
  if (event == connection_event::dropping) playing = false;
}

void channel_window_controller::on_text_font() {
  if (!view) return;
  view->placeholder().text_font_changed();
  for (const auto& c : list.channels()) page_of(*c).text_font_changed();
}

void channel_window_controller::on_button_font() {
  if (!view) return;
  view->placeholder().refresh_looks();
  view->refresh_paging_looks();
  for (const auto& c : list.channels()) page_of(*c).refresh_looks();
  // The tab font's size sets the tab width and height, so the layout follows the new looks.
  layout();
}

// Only while a character plays: the strip takes its share of the main column's height.
layout_request channel_window_controller::wanted() const {
  // Returns an empty request while no character plays or the window setting is off.
  if (!playing || !settings || !settings->get_channel_window_enable()) return {};
  return {layout_slot::channel_strip, 0, settings->get_channel_window_height()};
}

void channel_window_controller::place(int new_x, int new_y, int new_width, int new_height) {
  x = new_x;
  y = new_y;
  width = new_width;
  height = new_height;
  layout();
  // Placement always shows the strip, whatever is_shown was.
  show(true);
}

void channel_window_controller::paging_pressed() {
  list.switch_sets();
  // Look 0 means the first set is showing, as the view's contract requires.
  if (view) view->set_paging_look(list.shown_set() == 0 ? 0 : 1);
  layout();
  show(is_shown);
}

void channel_window_controller::tab_pressed(const char* channel) {
  list.select(channel);
  show(is_shown);
  // After a tab click, focus goes back to the main window.
  if (view) view->focus_main();
}

void channel_window_controller::tab_paging_pressed(const char* channel) {
  list.flip_set(list.find(channel));
  layout();
  show(is_shown);
  if (view) view->focus_main();
}

std::unique_ptr<channel_page> channel_window_controller::make_page(const char* channel, bool is_all) {
  // Uses view without a check: set_view must run before any "chdiv" makes a channel.
  return view->make_page(channel, is_all);
}

channel_window_page& channel_window_controller::current_page() {
  channel_list::channel* c = list.current_channel();
  // The placeholder stands in when no channel is current, for example before the first "chdiv" or
  // after clear_all.
  return c ? page_of(*c) : view->placeholder();
}

void channel_window_controller::layout() {
  if (!view) return;
  int text_width = 0, text_height = 0;
  view->tab_text_size(&text_width, &text_height);
  channel_strip_layout l =
      lay_out_channel_strip(x, y, width, height, text_width, text_height, list.count_in_set(list.shown_set()));
  view->place_paging_button(l.paging_button);
  strip_rect first = l.tab(0);
  // The placeholder tab takes the first tab's spot. It shows only while the shown set is empty, so
  // it never covers a channel's tab.
  view->placeholder().place_tab({first.x, first.y, l.tab_width, l.tab_height});
  view->placeholder().place_page(l.page);
  int n = 0;
  // Tab slots are numbered only among the shown set, in name order. Every page gets the same
  // rectangle, because at most one page shows at a time.
  for (const auto& c : list.channels()) {
    if (c->set == list.shown_set()) {
      strip_rect t = l.tab(n++);
      page_of(*c).place_tab({t.x, t.y, l.tab_width, l.tab_height});
    }
    page_of(*c).place_page(l.page);
  }
}

void channel_window_controller::show(bool flag) {
  is_shown = flag;
  // Settling first ensures current_channel belongs to the shown set before any page is shown.
  list.settle_current();
  if (!view) return;
  bool any = false;
  for (const auto& c : list.channels()) {
    bool in_shown_set = c->set == list.shown_set();
    any = any || in_shown_set;
    // Every tab of the shown set shows, but only the current channel's page does.
    page_of(*c).show(in_shown_set && flag, in_shown_set && flag && c.get() == list.current_channel());
  }
  view->placeholder().show(!any && flag, !any && flag);
  view->show_paging_button(flag);
}
