// Layout, drawing and tooltips of the status display on a pixel view, in a glyph font.
#pragma once

#include "display/animation_counter.h"
#include "display/glyph_table.h"
#include "display/pixel_view.h"
#include "display/quor_rgb.h"
#include "panels/status_display/status_display_model.h"

struct status_display_layout {
  // 0 full labels, 1 compact, 2 minimal, 3 none.
  int label_mode = 0;
  int bar_width = 0;
  int bar_height = 0;
  int column_x[3] = {0, 0, 0};
  int experience_x = 0;
  int bar_row_y = 0;
  int top_row_y = 0;
  int bar_text_y = 0;
  int top_text_y = 0;

  // Fits the bars and their labels into width x height. The label mode narrows until the bars
  // get a fair share of the width; with experience alone it keeps its last value.
  void compute(int width, int height, const status_display_model& model, const glyph_table& font);
  // Two rows when the enemy's bar and the point bars both show.
  static bool two_rows(const status_display_model& model) { return model.show_enemy && model.show_bars; }
};

// The whole display; border sides as pixel_draw's frame flags.
void paint_status_display(const pixel_view& view, const status_display_model& model,
                          const status_display_layout& layout, const glyph_table& font, int border_sides,
                          const animation_counter& flash);

// The tooltip for the pointer at (x, y), or null.
const char* status_display_tooltip(const status_display_model& model, const status_display_layout& layout, int x,
                                   int y);

// The experience label of the label mode: " exp: 42%" or " xp: FULL" from the largest value.
void experience_label(const status_display_model& model, int label_mode, char* out, int size);
// The label of point bar 0 (hp), 1 (mana) or 2 (move) in the label mode.
void point_label(const status_display_model& model, int label_mode, int bar, char* out, int size);

// The tick marks every 100 points along a bar of width w at (x, y): a short white mark where the
// points have not reached, a bright pixel above and a dark one below where they have.
void draw_point_ticks(const pixel_view& view, int x, int y, int w, int h, int current, int maximum, quor_rgb bright,
                      quor_rgb dark);
