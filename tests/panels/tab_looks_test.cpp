// The channel tabs' and paging buttons' looks by state.
#include "panels/channel_window/tab_looks.h"

#include <gtest/gtest.h>

#include "panels/button_test_support.h"
#include "panels/image_button_model.h"

namespace {

// The two marks give three states: both true is 0, false then true is 1, both false is 2.
TEST(tab_looks, state_comes_from_the_marks) {
  EXPECT_EQ(0, tab_looks::tab_state(true, true));
  EXPECT_EQ(1, tab_looks::tab_state(false, true));
  EXPECT_EQ(2, tab_looks::tab_state(false, false));
}

// For each state, every one of the look_count images of a 20 by 9 tab labelled "a" must show that
// state's outline, face and label.
TEST(tab_looks, face_label_and_outline_by_state) {
  const button_theme& theme = button_theme_for(theme_blue);
  glyph_table font = block_font(2, 3);
  struct tab_case {
    int state;
    quor_rgb face, label, edge;
  };
  // State 0 uses the theme's highlighted fill and text with a white outline; states 1 and 2 use
  // the toggled fill with a grey outline and differ only in label colour, red or silver.
  const tab_case cases[] = {
      {0, theme[button_theme::highlighted_fill], theme[button_theme::highlighted_text], quor_rgb(255, 255, 255)},
      {1, theme[button_theme::toggled_fill], quor_rgb(255, 0, 0), quor_rgb(128, 128, 128)},
      {2, theme[button_theme::toggled_fill], quor_rgb(192, 192, 192), quor_rgb(128, 128, 128)},
  };
  for (const tab_case& c : cases) {
    SCOPED_TRACE(c.state);
    button_image images[look_count];
    tab_looks::render_tab(images, 20, 9, theme, font, "a", c.state);
    for (int i = 0; i < look_count; i++) {
      const pixel_view& v = images[i].view();
      // The outline is sampled on both sides, along the top and on row 1 near each end, while the
      // two top corners stay black.
      EXPECT_EQ(c.edge, pixel_at(v, 0, 5));
      EXPECT_EQ(c.edge, pixel_at(v, 18, 5));
      EXPECT_EQ(c.edge, pixel_at(v, 10, 0));
      EXPECT_EQ(c.edge, pixel_at(v, 2, 1));
      EXPECT_EQ(c.edge, pixel_at(v, 17, 1));
      EXPECT_EQ(quor_rgb(0, 0, 0), pixel_at(v, 0, 0));
      EXPECT_EQ(quor_rgb(0, 0, 0), pixel_at(v, 19, 0));
      // Open at the bottom: the face reaches the last row.
      EXPECT_EQ(c.face, pixel_at(v, 4, 8));
      // The label pixel is the label colour at full coverage over that state's face.
      EXPECT_EQ(full_coverage(c.face, c.label), pixel_at(v, 10, 4));
    }
  }
}

// On a 12 by 12 paging button with set 0, (3,3) is white stroke and (3,8) highlighted face; with
// set 1, (3,8) is silver stroke and (3,3) toggled face.
TEST(tab_looks, paging_button_stroke_falls_when_set_zero_shows_and_rises_otherwise) {
  const button_theme& theme = button_theme_for(theme_blue);
  button_image images[look_count];
  tab_looks::render_paging_button(images, 12, 12, theme, 0);
  EXPECT_EQ(quor_rgb(255, 255, 255), pixel_at(images[0].view(), 3, 3));
  EXPECT_EQ(theme[button_theme::highlighted_fill], pixel_at(images[0].view(), 3, 8));
  tab_looks::render_paging_button(images, 12, 12, theme, 1);
  EXPECT_EQ(quor_rgb(192, 192, 192), pixel_at(images[0].view(), 3, 8));
  EXPECT_EQ(theme[button_theme::toggled_fill], pixel_at(images[0].view(), 3, 3));
}

}  // namespace
