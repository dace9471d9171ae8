#include "panels/status_bar/wx/quor_status_bar.h"

#include "display/wx/quor_bitmap.h"
#include "display/wx/quor_images.h"
#include "display/wx/quor_main_window.h"
#include "panels/panel_names.h"
#include "panels/status_bar/wx/quor_sky_bar.h"

wxBEGIN_EVENT_TABLE(quor_status_bar, quor_status_display_base)
  EVT_MOUSE_EVENTS(quor_status_bar::mouse_handler)
wxEND_EVENT_TABLE()

namespace {

// The lock image's width when it could not be decoded.
const int lock_width_default = 21;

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

quor_status_bar::quor_status_bar(wxWindow* parent, quor_main_window* main_text,
                                 std::unique_ptr<status_bar_controller> controller)
    : quor_status_display_base(parent, panel_names::status_bar),
      control(std::move(controller)),
      sky(new quor_sky_bar(this, control->sky())),
      main_text(main_text) {
  if (main_text) main_text->hold_changed = [this] { redraw(); };
  control->set_view(this);
}

quor_status_bar::~quor_status_bar() {
  if (main_text) main_text->hold_changed = nullptr;
}

void quor_status_bar::set_sky_visible(bool visible) { sky->Show(visible); }

void quor_status_bar::set_bounds(int x, int y, int width, int height) {
  border_mask = 15;
  set_geometry(x, y, width, height);
}

void quor_status_bar::sky_changed() { sky->sky_changed(); }

// The back buffer has the window's size, also while the window is hidden.
void quor_status_bar::resize_handler(bool) {
  const quor_bitmap* lock = compiled_bitmap(image_padlock);
  layout.compute(back_buffer()->GetWidth(), back_buffer()->GetHeight(),
                 lock ? lock->GetWidth() : lock_width_default, medium_font());
  sky->set_geometry(layout.sky_x, layout.sky_y, layout.sky_width, layout.sky_height);
  redraw();
}

void quor_status_bar::repaint_internal(quor_bitmap* bitmap) {
  paint_status_bar(bitmap->pixels(), control->model(), layout, medium_font(), compiled_images(), held(), border_mask,
                   animation_state);
}

bool quor_status_bar::held() const { return main_text && !main_text->scroll.following; }

void quor_status_bar::mouse_handler(wxMouseEvent& event) {
  event.Skip();
  if (event.LeftIsDown() && status_bar_lock_hit(layout, event.GetX(), held())) {
    main_text->follow_end();
    return;
  }
  show_tooltip(status_bar_tooltip(control->model(), layout, event.GetX(), held()));
}
