// The mouse behaviour of every button, without the toolkit: normal, pressed or disabled, the
// hover flag, and which of the five looks shows. The window turns its mouse events into these.
#pragma once

enum class button_mouse {
  enter,
  leave,
  left_down,
  left_up,
  // Middle, right and extra buttons: only toggle buttons answer them.
  other_down,
  other_up,
};

// The five pre-rendered looks, in the order the images are kept.
enum button_look { look_normal, look_normal_hover, look_pressed, look_pressed_hover, look_disabled, look_count };

class image_button_model {
 public:
  enum state_value { normal = 0, pressed = 1, disabled = 2 };

  struct outcome {
    // State or hover changed: the window repaints.
    bool changed = false;
    // The press that counts as a click: the window sends the click and starts the tick sound.
    bool clicked = false;
  };

  explicit image_button_model(bool toggle_button = false) : toggle(toggle_button) {}

  outcome mouse(button_mouse event);
  // Enabled: normal; disabled: the disabled look, deaf to the mouse.
  void enable(bool on) { state = on ? normal : disabled; }
  bool enabled() const { return state != disabled; }
  // For toggle buttons whose owner knows better (a popup window opened by a key).
  void set_state(int value) { state = value; }
  int get_state() const { return state; }
  bool is_toggle() const { return toggle; }
  bool hovered() const { return hover; }
  // Hover looks are drawn only when the button was given a normal hover look.
  void set_has_hover_image(bool on) { has_hover_image = on; }
  button_look look() const;

 private:
  bool toggle;
  int state = normal;
  bool hover = false;
  bool has_hover_image = true;
};
