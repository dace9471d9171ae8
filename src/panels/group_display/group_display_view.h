// What the group display's controller asks of its window.
#pragma once

#include "panels/group_display/group_display_model.h"

class group_display_view {
 public:
  virtual ~group_display_view() = default;
  virtual void set_visible(bool visible) = 0;
  virtual bool visible() const = 0;
  virtual group_rect bounds() const = 0;
  virtual void set_bounds(const group_rect& bounds) = 0;
  // In the frame's left column (false) or inside the main text (true, the embedded layout).
  virtual void set_docked(bool docked) = 0;
  virtual bool docked() const = 0;
  // The main text places the panels docked in it again.
  virtual void place_docked_panels() = 0;
  virtual void redraw_now() = 0;
  // One paint on the next tick, however many changes come before it.
  virtual void schedule_redraw() = 0;
  // The glyphs the rows are measured and drawn with (the large button font); null before there is one.
  virtual const glyph_table* row_glyphs() const = 0;
  // The button theme's colour for the frame around the members.
  virtual quor_rgb frame_colour() const = 0;
};
