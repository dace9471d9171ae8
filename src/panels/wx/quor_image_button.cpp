/*
 * Custom-drawn button: mouse events are reduced to a button_mouse kind for image_button_model,
 * which reports whether the look changed and whether a click happened. The looks are rendered
 * lazily by the subclass's render_images into images, cached against the theme and the window
 * size, and the model's look index picks the one to copy. A flash runs on the shared animation
 * state and draws a frame that alternates white and black.
 */
#include "panels/wx/quor_image_button.h"

#include "display/pixel_draw.h"
#include "display/wx/quor_bitmap.h"
#include "display/themes.h"
#include "panels/click_tick.h"

wxBEGIN_EVENT_TABLE(quor_image_button, quor_embedded_window)
  EVT_MOUSE_EVENTS(quor_image_button::mouse_handler)
wxEND_EVENT_TABLE()

quor_image_button::quor_image_button(wxWindow* parent, bool toggle, const wxString& name)
    : quor_embedded_window(parent, wxID_ANY, wxDefaultPosition, wxSize(20, 20), 0, name), model(toggle) {}

// Returns early when nothing changes, so repeated calls cost no repaint.
void quor_image_button::enable(bool on) {
  if (model.enabled() == on) return;
  model.enable(on);
  redraw_now();
}

void quor_image_button::set_state(int state) {
  if (model.get_state() == state) return;
  model.set_state(state);
  redraw_now();
}

void quor_image_button::start_flash() {
  animation_state.reset(flash_steps, flash_step_ms);
  start_animation(this);
  redraw_now();
}

void quor_image_button::refresh_looks() {
  // Forgetting the theme makes render_if_stale render again at the next paint even with the same
  // size and theme.
  rendered_theme = nullptr;
  redraw_now();
}

bool quor_image_button::animation_callback(int elapsed_ms) {
  animation_state.advance(elapsed_ms);
  if (animation_state.changed()) redraw_now();
  // Returning false ends the animation once the flash steps run out.
  return animation_state.active();
}

void quor_image_button::resize_handler(bool changed) {
  if (changed) redraw_now();
}

void quor_image_button::render_if_stale() {
  int width = back_buffer()->GetWidth();
  int height = back_buffer()->GetHeight();
  // The cache key is the theme pointer and the back buffer's size; going from 20 by 20 to 80 by 24
  // resizes every image and renders them again.
  if (rendered_theme == active_button_theme && rendered_width == width && rendered_height == height) return;
  for (button_image& image : images) image.resize(width, height);
  render_images();
  rendered_theme = active_button_theme;
  rendered_width = width;
  rendered_height = height;
}

void quor_image_button::repaint_internal(quor_bitmap* bitmap) {
  render_if_stale();
  const pixel_view& target = bitmap->pixels();
  // The model's look() indexes images in button_look order.
  pixel_draw::copy(target, images[model.look()].view(), 0, 0);
  if (animation_state.active())
    pixel_draw::corner_cut_frame(target, animation_state.phase() ? color_white : color_black, target.width,
                                 target.height);
}

void quor_image_button::click() {
  if (click_handler) click_handler();
}

void quor_image_button::mouse_handler(wxMouseEvent& event) {
  button_mouse kind;
  if (event.Entering())
    kind = button_mouse::enter;
  else if (event.Leaving())
    kind = button_mouse::leave;
  else if (event.LeftDown())
    kind = button_mouse::left_down;
  else if (event.LeftUp())
    kind = button_mouse::left_up;
  else if (event.MiddleDown() || event.RightDown() || event.Aux1Down() || event.Aux2Down())
    kind = button_mouse::other_down;
  else if (event.MiddleUp() || event.RightUp() || event.Aux1Up() || event.Aux2Up())
    kind = button_mouse::other_up;
  else
    return;  // motion, wheel and double clicks change nothing
  image_button_model::outcome result = model.mouse(kind);
  if (result.changed) redraw_now();
  // Only a press the model counts as a click goes on; the click tick starts before click(), which
  // may destroy the button, so nothing follows it.
  if (!result.clicked) return;
  start_click_tick();
  click();
}
