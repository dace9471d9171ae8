// A custom-drawn button: five pre-rendered looks (normal, normal hover, pressed, pressed hover,
// disabled) and the mouse behaviour of image_button_model. Subclasses draw the looks in
// render_images(); a press that counts as a click runs click().
#pragma once

#include <functional>

#include "display/wx/quor_embedded_window.h"
#include "panels/button_image.h"
#include "panels/image_button_model.h"

struct button_theme;

class quor_image_button : public quor_embedded_window {
 public:
  enum { flash_steps = 16, flash_step_ms = 200 };

  // Created 20 by 20 pixels in the normal state.
  quor_image_button(wxWindow* parent, bool toggle = false, const wxString& name = "quor image button");

  // Enabled: normal state; disabled: the disabled look, deaf to the mouse.
  void enable(bool on);
  bool enabled() const { return model.enabled(); }
  // 0 normal, 1 pressed, 2 disabled; a toggle button's owner may set it (no click follows).
  void set_state(int state);
  int get_state() const { return model.get_state(); }
  bool is_toggle() const { return model.is_toggle(); }
  // Run on every click after the button's own action (see click()).
  void set_click_handler(std::function<void()> handler) { click_handler = std::move(handler); }
  // Blinks a frame over the button: 16 steps of 200 ms.
  void start_flash();
  // Draws the looks again (label, theme or font changed) and shows the result.
  void refresh_looks();

  void resize_handler(bool changed) override;
  void repaint_internal(quor_bitmap* bitmap) override;
  bool animation_callback(int elapsed_ms) override;

 protected:
  // Fill images[0..4] (button_look order) for the window's current size.
  virtual void render_images() {}
  // A click: runs the click handler. Overrides run their action and then call this. The button
  // may be destroyed by the handler, so nothing touches it afterwards.
  virtual void click();
  // Whether the normal hover look exists; without it the normal look shows under the pointer.
  void set_has_hover_image(bool on) { model.set_has_hover_image(on); }

  button_image images[look_count];

 private:
  void mouse_handler(wxMouseEvent& event);
  // Renders when the size or the theme changed since the last rendering.
  void render_if_stale();

  image_button_model model;
  std::function<void()> click_handler;
  const button_theme* rendered_theme = nullptr;
  int rendered_width = 0;
  int rendered_height = 0;

  wxDECLARE_EVENT_TABLE();
};
