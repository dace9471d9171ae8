/*
 * Turns the window's mouse events into the button's state and hover flag, and picks the look from
 * both. mouse reports whether a repaint is needed and whether a click happened. A disabled button
 * ignores every event and reports neither.
 */
#include "panels/image_button_model.h"

image_button_model::outcome image_button_model::mouse(button_mouse event) {
  outcome result;
  if (state == disabled) return result;
  int old_state = state;
  bool old_hover = hover;
  switch (event) {
    case button_mouse::enter:
      hover = true;
      break;
    case button_mouse::leave:
      hover = false;
      // A plain button pressed and dragged off springs back without a click.
      if (!toggle) state = normal;
      break;
    case button_mouse::left_down:
    case button_mouse::other_down:
      if (toggle) {
        // Any mouse button's press flips a toggle button and counts as a click: pressed plus a
        // right press gives normal.
        state = state == pressed ? normal : pressed;
        result.clicked = true;
      } else if (event == button_mouse::left_down) {
        state = pressed;
        result.clicked = true;
      }
      break;
    case button_mouse::left_up:
      if (!toggle) state = normal;
      break;
    case button_mouse::other_up:
      break;
  }
  result.changed = state != old_state || hover != old_hover;
  return result;
}

button_look image_button_model::look() const {
  // Without a hover image, a hovered button shows the plain look of its state.
  bool hover_look = hover && has_hover_image;
  switch (state) {
    case normal:
      return hover_look ? look_normal_hover : look_normal;
    case pressed:
      return hover_look ? look_pressed_hover : look_pressed;
    default:
      return look_disabled;
  }
}
