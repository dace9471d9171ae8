// What the status display's controller asks of its window.
#pragma once

class status_display_view {
 public:
  virtual ~status_display_view() = default;
  virtual void set_visible(bool visible) = 0;
  virtual bool visible() const = 0;
  // The frame's place for it; the window draws its whole border there.
  virtual void set_bounds(int x, int y, int width, int height) = 0;
  // The bars are laid out again in the window's size (the labels may fit differently).
  virtual void relayout() = 0;
  // One paint on the next tick, however many changes come before it.
  virtual void schedule_redraw() = 0;
  // The border blinks.
  virtual void start_flash() = 0;
};
