// The client area of the display that holds a window (the first display before it has one).
#pragma once

class wxWindow;

struct display_area {
  int width;
  int height;
};

// As the toolkit reports it; a broken display may report 0 or less.
display_area display_area_of(const wxWindow* window);
// Never below 1: 640 and 480 stand in for a width or height the display did not give.
display_area usable_area(display_area reported);
