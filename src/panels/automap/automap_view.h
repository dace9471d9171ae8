// What the automap's controller asks of its window (the panel with its title strip and frame),
// of the picture inside it and of the map's own frame.
#pragma once

#include <optional>

// Where the panel sits.
enum class automap_place {
  // The frame's left column (the left layouts).
  frame_column,
  // Inside the main text, at its top right (the embedded layout).
  main_text,
  // Alone in its own frame, "Vandrel Map" (undocked).
  own_frame,
};

struct automap_box {
  int x = 0, y = 0, width = 0, height = 0;
};

struct automap_point {
  int x = 0, y = 0;
};

class automap_view {
 public:
  virtual ~automap_view() = default;
  virtual void set_visible(bool visible) = 0;
  virtual bool visible() const = 0;
  virtual automap_place place() const = 0;
  // Moves the panel there; in its own frame the frame takes the panel's size.
  virtual void move_to(automap_place where) = 0;
  // Shows or hides the own frame. The first time it opens it goes to the kept position (kept on
  // the screen) or, with none, beside the main window.
  virtual void show_own_frame(bool shown, std::optional<automap_point> kept) = 0;
  virtual automap_box bounds() const = 0;
  virtual void set_bounds(const automap_box& bounds) = 0;
  // A new size where the panel is; the picture inside takes the renderer's size.
  virtual void set_size(int width, int height) = 0;
  // The main text lays its docked panels out again.
  virtual void relayout_main_text() = 0;
  // The title strip and frame now, or on the next tick.
  virtual void redraw_panel() = 0;
  virtual void schedule_panel_redraw() = 0;
  virtual void redraw_picture() = 0;
  // The frame blinks.
  virtual void start_flash() = 0;
  // The wall bump sound of a failed walk.
  virtual void wall_bump() = 0;
};
