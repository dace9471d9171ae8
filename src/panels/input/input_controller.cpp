/*
 * Connects the command line's window to the frame. attach fills the command-line slots of the
 * shared services with lambdas that call the view, and binds Ctrl+Shift+[ and ] to height steps
 * stored in the settings. Every view call is skipped while no view is set, so services and keys
 * may run before the window joins. wanted reads the stored height back, never below lowest_height.
 */
#include "panels/input/input_controller.h"

#include <algorithm>

#include "config/vconfig.h"
#include "panels/panel_keys.h"
#include "panels/panel_names.h"
#include "panels/setting_step.h"

const char* input_controller::name() const { return panel_names::input_window; }

void input_controller::attach(panel_context& context) {
  // step_height uses this pointer unchecked. It is only reached through the keys bound below,
  // which exist only after this assignment.
  settings = &context.settings;
  panel_services& services = context.services;
  services.set_password_mode = [this](bool on) {
    if (view) view->set_hidden_input(on);
  };
  services.password_mode = [this] { return view && view->hidden_input(); };
  services.select_history = [this](int set) {
    if (view) view->select_history(set);
  };
  services.history_listing = [this] { return view ? view->history_listing() : std::string(); };
  services.focus_input = [this] {
    if (view) view->focus();
  };
  services.type_into_input = [this](const std::wstring& text) {
    if (view) view->type_text(text);
  };
  context.keys.bind("command_line.lower", {'[', true}, [this] { step_height(-height_step); });
  context.keys.bind("command_line.taller", {']', true}, [this] { step_height(height_step); });
}

void input_controller::step_height(int delta) {
  int old_height = settings->get_input_height();
  // Lowering passes lowest_height as the floor, while raising passes 0. The setting is written
  // only when the result differs from the stored height.
  int height = stepped_setting(old_height, delta, delta < 0 ? lowest_height : 0, 0);
  if (height != old_height) settings->set_input_height(height);
}

// Each stage of the connection has its own history set; a new character starts unhidden.
void input_controller::on_connection(connection_event event) {
  if (!view) return;
  switch (event) {
    case connection_event::connecting:
      // Connecting and the end of a drop leave the history set as it is.
      return;
    case connection_event::connected:
      view->select_history(1);
      return;
    case connection_event::playing:
      view->select_history(2);
      view->set_hidden_input(false);
      return;
    case connection_event::dropping:
      view->select_history(0);
      return;
    case connection_event::dropped:
      return;
  }
}

void input_controller::flash() {
  if (view) view->start_flash();
}

void input_controller::on_text_font() {
  if (view) view->take_text_font();
}

layout_request input_controller::wanted() const {
  // A stored height of 10, or no settings yet, asks for 24.
  return {layout_slot::input, 0, std::max(settings ? settings->get_input_height() : 0, lowest_height)};
}

void input_controller::place(int x, int y, int width, int height) {
  if (view) view->set_bounds(x, y, width, height);
}

void input_controller::hide() {
  if (view) view->set_visible(false);
}
