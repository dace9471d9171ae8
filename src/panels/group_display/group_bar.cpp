#include "panels/group_display/group_bar.h"

#include "display/pixel_draw.h"

namespace {

// Where one bar's parts go along x, for its orientation and inversion.
struct bar_columns {
  // The coloured part; empty when first > last.
  int first;
  int last;
  // The black pixel on the coloured part's top row, and (side by side) on its bottom row.
  int top_black;
  int bottom_black;
  // Side by side: the end ticks at x + shift and x + length + shift.
  int end_shift;
  // Stacked: one vertical edge and one edge along the bottom.
  int edge_x;
  int bottom_first;
  int bottom_last;
};

bar_columns columns_for(int x, int length, int fill, const bar_look& look) {
  if (look.orientation != 2) {
    if (!look.inverted) return {x, x + fill - 1, x + fill - 1, x + fill - 1, -1, x - 1, x, x + length - 2};
    return {x + fill - 1, x + length - 1, x + fill - 1, x + length - 1, -1, x + length - 1, x, x + length - 2};
  }
  if (!look.inverted)
    return {x + length - fill, x + length - 1, x + length - fill, x + length - fill, 0, x + length, x + 1,
            x + length - 1};
  return {x, x + length - fill, x + length - fill, x, 0, x - 1, x + 1, x + length - 1};
}

}  // namespace

int bar_fill(int current, int maximum, int length) {
  if (maximum < 1) maximum = 1;
  long long fill = (long long)current * length / maximum;
  if (fill < 0) return 0;
  return fill > length ? length : (int)fill;
}

void draw_group_bar(const pixel_view& view, int x, int y, int length, int height, int current, int maximum,
                    const bar_colors& colors, const bar_look& look) {
  bar_columns c = columns_for(x, length, bar_fill(current, maximum, length), look);
  if (look.stacked) {
    pixel_draw::line(view, c.edge_x, y - 1, c.edge_x, y + height - 1, color_grey64);
    pixel_draw::line(view, c.bottom_first, y + height - 1, c.bottom_last, y + height - 1, color_grey64);
  } else {
    int track = y + height / 2 - 1;
    pixel_draw::line(view, x + 1, track, x + length - 2, track, color_grey128);
  }
  bool coloured = c.first <= c.last;
  if (coloured) {
    int top = y + 1;
    // Bars under three pixels high keep one row of colour.
    int bottom = y + height - 2 < top ? top : y + height - 2;
    pixel_draw::filled_rectangle(view, c.first, top, c.last, bottom, colors.dark);
    pixel_draw::line(view, c.first, top, c.last, top, colors.bright);
    pixel_draw::set_pixel(view, c.top_black, top, color_black);
  }
  if (!look.stacked) {
    if (coloured) pixel_draw::set_pixel(view, c.bottom_black, y + height - 2, color_black);
    for (int end : {x + c.end_shift, x + length + c.end_shift})
      pixel_draw::line(view, end, y - 1, end, y + height - 1, color_grey128);
  }
}
