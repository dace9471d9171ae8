// Where the channel window's tabs, paging button and pages go inside the strip it is given.
#pragma once

struct strip_rect {
  int x = 0, y = 0, width = 0, height = 0;
};

struct channel_strip_layout {
  int tab_width = 0;
  int tab_height = 0;
  strip_rect paging_button;
  // The placeholder page and every channel's page.
  strip_rect page;
  // The n-th tab of the shown set (0 is the first, also where the placeholder tab goes).
  strip_rect tab(int n) const;
  // A tab's own paging button, inside the tab.
  strip_rect inner_paging_button() const;
  int left = 0, top = 0;
};

// text_width and text_height: the medium font's size of "123456789012345678"; tabs: how many
// channels the shown set holds.
channel_strip_layout lay_out_channel_strip(int x, int y, int width, int height, int text_width, int text_height,
                                           int tabs);
