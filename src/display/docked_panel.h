// A panel that the main text window can hold inside its text area (the embedded layout).
#pragma once

class docked_panel {
 public:
  virtual ~docked_panel() = default;
  // The main text's choice: the top left corner and the width inside its text area. The panel
  // takes the height it needs, shows or hides itself, and ignores the call while not docked.
  virtual void place_docked(int x, int y, int width) = 0;
};
