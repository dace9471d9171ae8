/*
 * The wx status bar window keeps its own model and layout and reads the settings from the
 * process's VConfig instance. It registers the same tags as the controller and repaints itself on
 * each change. resize_handler recomputes the layout and places the sky bar child. The mouse
 * handler shows tooltips and releases the main text's scroll lock when its icon is pressed. The
 * main window's hold_changed callback makes the lock icon follow the scroll state.
 */
#include "panels/status_bar/wx/quor_status_bar.h"

#include <cstring>

#include "config/vconfig.h"
#include "display/wx/quor_bitmap.h"
#include "display/wx/quor_images.h"
#include "display/wx/quor_main_window.h"
#include "net/tag_router.h"
#include "panels/panel_names.h"
#include "panels/status_bar/wx/quor_sky_bar.h"

wxBEGIN_EVENT_TABLE(quor_status_bar, quor_status_display_base)
  EVT_MOUSE_EVENTS(quor_status_bar::mouse_handler)
wxEND_EVENT_TABLE()

namespace {

// The lock image's width when it could not be decoded.
const int lock_width_default = 21;

// Images that were not decoded stay null and the painter leaves them out.
status_bar_images compiled_images() {
  status_bar_images images;
  const compiled_image_id icon_ids[] = {image_status_nosword, image_status_zzz, image_status_hand_red,
                                        image_status_hand_blue, image_status_hand_green};
  for (int i = 0; i < status_bar_model::icon_count; i++)
    if (const quor_bitmap* icon = compiled_bitmap(icon_ids[i])) images.icons[i] = &icon->pixels();
  if (const quor_bitmap* lock = compiled_bitmap(image_padlock)) images.lock = &lock->pixels();
  return images;
}

}  // namespace

quor_status_bar::quor_status_bar(wxWindow* parent, quor_main_window* main_text)
    : quor_status_display_base(parent, panel_names::status_bar), sky(new quor_sky_bar(this)), main_text(main_text) {
  // The callback points back at this bar, so the destructor clears it before the bar goes.
  if (main_text) main_text->hold_changed = [this] { redraw(); };
  // The bar starts hidden until play begins.
  reset();
}

quor_status_bar::~quor_status_bar() {
  if (main_text) main_text->hold_changed = nullptr;
}

void quor_status_bar::attach(panel_context& context) {
  tag_router& tags = context.tags;
  tags.on("skystate", [this](const tag_data& tag) { update_sky_display(tag.data); });
  tags.on("icons", [this](const tag_data& tag) {
    model.set_icon_flags(tag.data);
    redraw();
  });
  tags.on_ping_answer([this](int milliseconds) {
    model.add_ping_sample(milliseconds);
    redraw();
  });
}

void quor_status_bar::update_sky_display(const char* data) {
  sky_state state;
  if (!model.update_sky_display(data, &state)) return;
  sky->update(state.outdoors, state.sky_visible, state.overcast, state.terrain, state.minute);
  redraw();
}

void quor_status_bar::reset() {
  model.reset();
  Hide();
  // The sky child follows its own setting even while the bar itself is hidden.
  sky->Show(VConfig::instance().get_sky_bar() != 0);
}

void quor_status_bar::on_connection(connection_event event) {
  if (event == connection_event::playing) {
    playing = true;
    Show(VConfig::instance().get_status_bar() != 0);
    sky->Show(VConfig::instance().get_sky_bar() != 0);
    redraw();
  }
  if (event == connection_event::dropping) {
    playing = false;
    reset();
  }
}

void quor_status_bar::on_setting(setting_id id, int value) {
  if (!playing) return;
  if (id == setting_id::status_bar) Show(value != 0);
  if (id == setting_id::sky_bar) sky->Show(value != 0);
}

// The text areas are measured again in the new font.
void quor_status_bar::on_button_font() {
  force_resize();
  redraw();
}

layout_request quor_status_bar::wanted() const {
  if (!VConfig::instance().get_status_bar()) return {};
  return {layout_slot::status_bar, 0, 21};
}

// The frame places the bar only while its setting is on, also after the settings were replaced
// whole: while playing it then shows, with the sky bar as its own setting says.
void quor_status_bar::place(int x, int y, int width, int height) {
  border_mask = 15;
  set_geometry(x, y, width, height);
  if (playing) {
    if (!IsShown()) Show();
    sky->Show(VConfig::instance().get_sky_bar() != 0);
  }
  redraw();
}

// The back buffer has the window's size, also while the window is hidden.
void quor_status_bar::resize_handler(bool) {
  const quor_bitmap* lock = compiled_bitmap(image_padlock);
  // Without a decoded padlock, the layout still reserves 21 pixels for it.
  layout.compute(back_buffer()->GetWidth(), back_buffer()->GetHeight(),
                 lock ? lock->GetWidth() : lock_width_default, medium_font());
  // The sky child is moved to the gap that compute left for it.
  sky->set_geometry(layout.sky_x, layout.sky_y, layout.sky_width, layout.sky_height);
  redraw();
}

void quor_status_bar::repaint_internal(quor_bitmap* bitmap) {
  paint_status_bar(bitmap->pixels(), model, layout, medium_font(), compiled_images(), held(), border_mask,
                   animation_state);
}

// A main text already destroyed counts as not held, so the lock is neither drawn nor clickable.
bool quor_status_bar::held() const { return main_text && !main_text->scroll.following; }

void quor_status_bar::mouse_handler(wxMouseEvent& event) {
  // Skip lets the event reach the other handlers as well.
  event.Skip();
  // A left press on the lock makes the main text follow its end again; no tooltip then.
  if (event.LeftIsDown() && status_bar_lock_hit(layout, event.GetX(), held())) {
    main_text->follow_end();
    return;
  }
  show_tooltip(status_bar_tooltip(model, layout, event.GetX(), held()));
}
