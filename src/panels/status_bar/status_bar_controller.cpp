/*
 * Drives the status bar through the status_bar_view interface, with no window code of its own.
 * attach stores the settings and registers the "skystate", "icons" and ping handlers. These feed
 * the bar model and the sky model, then ask the view for a redraw. Connection events turn
 * visibility on while playing and reset everything on a drop. Settings changes and the frame's
 * place call decide whether the bar and its sky show. Every view call is guarded, so the
 * controller works before a window is set.
 */
#include "panels/status_bar/status_bar_controller.h"

#include "config/vconfig.h"
#include "net/tag_router.h"
#include "panels/panel_names.h"
#include "util/random.h"

status_bar_controller::status_bar_controller() : sky_model(general_random) {}

void status_bar_controller::set_view(status_bar_view* window) {
  view = window;
  // A new window starts hidden, with the sky shown as the setting currently says.
  reset();
}

const char* status_bar_controller::name() const { return panel_names::status_bar; }

void status_bar_controller::attach(panel_context& context) {
  settings = &context.settings;
  tag_router& tags = context.tags;
  // The sky model changes only when the bar model accepts the payload; see update_sky_display.
  tags.on("skystate", [this](const tag_data& tag) { update_sky_display(tag.data); });
  tags.on("icons", [this](const tag_data& tag) {
    bar.set_icon_flags(tag.data);
    if (view) view->schedule_redraw();
  });
  tags.on_ping_answer([this](int milliseconds) {
    bar.add_ping_sample(milliseconds);
    if (view) view->schedule_redraw();
  });
  // attach may come after set_view, so the sky's visibility is applied again now that settings
  // exist.
  if (view) view->set_sky_visible(sky_switched_on());
}

// Before the panel joins, the sky shows as the default setting has it.
bool status_bar_controller::sky_switched_on() const { return !settings || settings->get_sky_bar() != 0; }

void status_bar_controller::update_sky_display(const char* data) {
  sky_state state;
  // A rejected payload (terrain or minute not a number) leaves both models and the view untouched.
  if (!bar.update_sky_display(data, &state)) return;
  sky_model.update(state.outdoors, state.sky_visible, state.overcast, state.terrain, state.minute);
  if (!view) return;
  view->sky_changed();
  view->schedule_redraw();
}

void status_bar_controller::reset() {
  bar.reset();
  if (!view) return;
  view->set_visible(false);
  view->set_sky_visible(sky_switched_on());
}

void status_bar_controller::on_connection(connection_event event) {
  if (event == connection_event::playing) {
    playing = true;
    if (view) {
      // Before attach, settings is null and the bar stays hidden even while playing.
      view->set_visible(settings && settings->get_status_bar() != 0);
      view->set_sky_visible(sky_switched_on());
      view->schedule_redraw();
    }
  }
  if (event == connection_event::dropping) {
    playing = false;
    reset();
  }
}

void status_bar_controller::on_setting(setting_id id, int value) {
  // Before the session plays, settings changes wait; on_connection reads them when play starts.
  if (!playing || !view) return;
  if (id == setting_id::status_bar) view->set_visible(value != 0);
  if (id == setting_id::sky_bar) view->set_sky_visible(value != 0);
}

void status_bar_controller::flash() {
  if (view) view->start_flash();
}

// The text areas are measured again in the new font.
void status_bar_controller::on_button_font() {
  if (!view) return;
  view->relayout();
  view->schedule_redraw();
}

layout_request status_bar_controller::wanted() const {
  // Without settings, or with the bar switched off, the empty request asks for no place; otherwise
  // the request is one 21-pixel row in the status-bar slot.
  if (!settings || !settings->get_status_bar()) return {};
  return {layout_slot::status_bar, 0, 21};
}

// The frame places the bar only while its setting is on, also after the settings were replaced
// whole: while playing it then shows, with the sky bar as its own setting says.
void status_bar_controller::place(int x, int y, int width, int height) {
  if (!view) return;
  view->set_bounds(x, y, width, height);
  if (playing) {
    if (!view->visible()) view->set_visible(true);
    view->set_sky_visible(sky_switched_on());
  }
  view->schedule_redraw();
}

void status_bar_controller::hide() {
  if (view) view->set_visible(false);
}
