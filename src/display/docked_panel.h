// A panel that the main text window can hold inside its text area (the embedded layout).
#pragma once

// The column of docked panels down the right edge of the text area, filled from the top.
struct docked_column {
  int text_width = 0;  // the text area's width
  int margin = 10;     // the gap to the text area's edges and between panels
  int width = 0;       // the column's width
  int y = 10;          // where the next panel's top goes
};

class docked_panel {
 public:
  virtual ~docked_panel() = default;
  // Lower ranks sit higher in the column.
  virtual int docked_rank() const = 0;
  // Takes the panel's place in the column and moves the column on past it; a panel that is not
  // docked may still set the column's width and margin for those below. The panel takes the
  // height it needs and shows or hides itself.
  virtual void place_docked(docked_column& column) = 0;
};
