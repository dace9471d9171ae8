// What the status bar's controller asks of its window and of the sky bar inside it.
#pragma once

class status_bar_view {
 public:
  virtual ~status_bar_view() = default;
  virtual void set_visible(bool visible) = 0;
  virtual bool visible() const = 0;
  virtual void set_sky_visible(bool visible) = 0;
  // The frame's place for it; the window draws its whole border there.
  virtual void set_bounds(int x, int y, int width, int height) = 0;
  // The text areas and the sky bar are laid out again (the font may have changed).
  virtual void relayout() = 0;
  // One paint on the next tick, however many changes come before it.
  virtual void schedule_redraw() = 0;
  // The sky model changed: its picture and tooltip follow.
  virtual void sky_changed() = 0;
  // The border blinks.
  virtual void start_flash() = 0;
};
