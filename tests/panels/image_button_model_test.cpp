// The mouse behaviour of buttons: sequences of events and what the button ends in.
#include "panels/image_button_model.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using m = button_mouse;

// One sequence of events on a fresh button: `clicks` counts the events whose result reports a
// click, and state, hover and look are read after the last event.
struct mouse_case {
  const char* what;
  bool toggle;
  bool disabled;
  std::vector<button_mouse> events;
  int clicks;
  int state;
  bool hover;
  button_look look;
};

TEST(image_button_model, mouse_sequences) {
  // The click is reported on the left press, not on release: a press that is held or dragged off
  // still counts one. A plain button goes back to normal on release or on leaving, and ignores
  // other mouse buttons; a toggle flips on a press of any mouse button and keeps its state when
  // the pointer leaves. A disabled button counts no clicks and does not even take the hover.
  const mouse_case cases[] = {
      {"plain press and release sends one click", false, false, {m::enter, m::left_down, m::left_up}, 1,
       image_button_model::normal, true, look_normal_hover},
      {"plain press shows pressed while held", false, false, {m::enter, m::left_down}, 1,
       image_button_model::pressed, true, look_pressed_hover},
      {"plain press dragged off springs back", false, false, {m::enter, m::left_down, m::leave}, 1,
       image_button_model::normal, false, look_normal},
      {"plain right press does nothing", false, false, {m::enter, m::other_down, m::other_up}, 0,
       image_button_model::normal, true, look_normal_hover},
      {"toggle pressed once stays pressed", true, false, {m::enter, m::left_down, m::left_up}, 1,
       image_button_model::pressed, true, look_pressed_hover},
      {"toggle pressed twice returns to normal", true, false,
       {m::enter, m::left_down, m::left_up, m::left_down, m::left_up}, 2, image_button_model::normal, true,
       look_normal_hover},
      {"toggle answers any mouse button", true, false, {m::other_down}, 1, image_button_model::pressed, false,
       look_pressed},
      {"toggle keeps its state when the pointer leaves", true, false, {m::enter, m::left_down, m::leave}, 1,
       image_button_model::pressed, false, look_pressed},
      {"disabled ignores everything", false, true, {m::enter, m::left_down, m::left_up}, 0,
       image_button_model::disabled, false, look_disabled},
      {"disabled toggle ignores everything", true, true, {m::enter, m::other_down}, 0, image_button_model::disabled,
       false, look_disabled},
  };
  for (const mouse_case& c : cases) {
    image_button_model button(c.toggle);
    // The button is disabled before any event, so it starts the sequence in the disabled state.
    if (c.disabled) button.enable(false);
    int clicks = 0;
    for (button_mouse event : c.events)
      if (button.mouse(event).clicked) clicks++;
    EXPECT_EQ(clicks, c.clicks) << c.what;
    EXPECT_EQ(button.get_state(), c.state) << c.what;
    EXPECT_EQ(button.hovered(), c.hover) << c.what;
    EXPECT_EQ(button.look(), c.look) << c.what;
  }
}

// `changed` is true only when the state or the hover flag moves: a second enter, a release without
// a press, and another press while already pressed all leave the button as it was.
TEST(image_button_model, changed_only_when_state_or_hover_moves) {
  image_button_model button;
  EXPECT_TRUE(button.mouse(m::enter).changed);
  EXPECT_FALSE(button.mouse(m::enter).changed);
  EXPECT_FALSE(button.mouse(m::left_up).changed);
  EXPECT_TRUE(button.mouse(m::left_down).changed);
  EXPECT_FALSE(button.mouse(m::other_down).changed);
}

TEST(image_button_model, hover_looks_only_with_a_hover_image) {
  image_button_model button(true);
  // Without a hover image the hover looks are never used, so a hovered toggle shows normal and
  // then pressed.
  button.set_has_hover_image(false);
  button.mouse(m::enter);
  EXPECT_EQ(button.look(), look_normal);
  button.mouse(m::left_down);
  EXPECT_EQ(button.look(), look_pressed);
}

// Enabling again does not bring back the pressed state the toggle had before it was disabled; it
// starts over as normal.
TEST(image_button_model, enabling_returns_to_normal) {
  image_button_model button(true);
  button.mouse(m::left_down);
  button.enable(false);
  EXPECT_FALSE(button.enabled());
  EXPECT_EQ(button.look(), look_disabled);
  button.enable(true);
  EXPECT_EQ(button.get_state(), image_button_model::normal);
}

}  // namespace
