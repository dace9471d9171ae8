/*
 * Checks lay_out_channel_strip. From the strip's origin (10, 5 here), its size, the tab text's
 * size and the tab count, it gives the tab size, the rect of each tab, the paging button and the
 * page under the tabs.
 */
#include "panels/channel_window/channel_strip_layout.h"

#include <gtest/gtest.h>

namespace {

// One table row: inputs, then the expected tab size and three rects, of which only the fields
// compared in the loop matter.
struct strip_case {
  const char* what;
  int width, height, text_width, text_height, tabs;
  int tab_width, tab_height;
  strip_rect paging, page, second_tab;
};

TEST(channel_strip_layout, tabs_share_the_row_up_to_their_widest) {
  const strip_case cases[] = {
      // a = 600 - 12 - 5 = 583; one tab is capped at tw + th.
      {"one tab", 600, 100, 110, 12, 1, 122, 16, {10 + 583 + 2, 7, 12, 12}, {10, 5 + 17, 600, 83}, {10 + 1 + 124, 6, 122, 16}},
      // 583 / 10 - 2 = 56.
      {"ten tabs share", 600, 100, 110, 12, 10, 56, 16, {595, 7, 12, 12}, {10, 22, 600, 83}, {10 + 1 + 58, 6, 56, 16}},
      // An empty set is laid out as one tab (the placeholder's).
      {"no tabs", 600, 100, 110, 12, 0, 122, 16, {595, 7, 12, 12}, {10, 22, 600, 83}, {135, 6, 122, 16}},
      // A strip narrower than the paging button keeps a row of at least 1.
      {"narrow", 5, 30, 110, 12, 3, -2, 16, {10 + 1 + 2, 7, 12, 12}, {10, 22, 5, 13}, {10 + 1 + 0, 6, -2, 16}},
  };
  for (const strip_case& c : cases) {
    // In these rows the tab height is text height + 4 (12 + 4 = 16). The page starts tab height +
    // 1 below the origin (5 + 17 = 22) with height 100 - 17 = 83. The second tab sits at origin +
    // 1 + tab width + 2, e.g. 10 + 1 + 124 = 135 for a 122-wide tab.
    channel_strip_layout l = lay_out_channel_strip(10, 5, c.width, c.height, c.text_width, c.text_height, c.tabs);
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.tab_width, l.tab_width);
    EXPECT_EQ(c.tab_height, l.tab_height);
    EXPECT_EQ(c.paging.x, l.paging_button.x);
    EXPECT_EQ(c.paging.y, l.paging_button.y);
    EXPECT_EQ(c.paging.width, l.paging_button.width);
    EXPECT_EQ(c.page.y, l.page.y);
    EXPECT_EQ(c.page.width, l.page.width);
    EXPECT_EQ(c.page.height, l.page.height);
    // tab(1) is the second tab. With no tabs it still has a place, because an empty set is laid
    // out as one tab.
    EXPECT_EQ(c.second_tab.x, l.tab(1).x);
    EXPECT_EQ(c.second_tab.y, l.tab(1).y);
  }
}

TEST(channel_strip_layout, a_tabs_paging_button_sits_at_its_right_end) {
  channel_strip_layout l = lay_out_channel_strip(0, 0, 600, 100, 110, 12, 1);
  // A tab's own paging button, measured inside the 122-by-16 tab: x is 122 - 16 + 2, y 3, width
  // 13.
  strip_rect inner = l.inner_paging_button();
  EXPECT_EQ(122 - 16 + 2, inner.x);
  EXPECT_EQ(3, inner.y);
  EXPECT_EQ(13, inner.width);
}

}  // namespace
