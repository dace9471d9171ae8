/*
 * Draws the points bars: bar_fill_length turns a value into pixels, and draw_meter_bar paints the
 * frame and body from that length.
 */
#include "panels/bar_drawing.h"

#include "display/pixel_draw.h"

int bar_fill_length(int width, long long current, long long maximum) {
  if (width <= 0) return 0;
  if (maximum < 1) maximum = 1;
  // Width 100, current 37, maximum 50 gives 3700 / 50 = 74; a negative current clamps to 0 and an
  // overfull one to the width.
  long long length = (long long)width * current / maximum;
  if (length < 0) return 0;
  if (length > width) return width;
  return (int)length;
}

void draw_meter_bar(const pixel_view& view, int x, int y, int w, int h, int f, quor_rgb bright, quor_rgb dark) {
  if (f > w) f = w;
  pixel_draw::line(view, x - 1, y - 1, x - 1, y + h, color_white);
  pixel_draw::line(view, x + w, y - 1, x + w, y + h, color_white);
  // The centre line is drawn before the body, so the filled part covers it.
  pixel_draw::line(view, x - 1, y + h / 2, x + w - 1, y + h / 2, color_white);
  if (f <= 0) return;
  pixel_draw::filled_rectangle(view, x, y, x + f - 1, y + h - 1, dark);
  pixel_draw::line(view, x, y, x + f - 1, y, bright);
  pixel_draw::line(view, x, y + h - 1, x + f - 1, y + h - 1, bright);
  // A bar that is not full gets a cut corner at its end, so the end reads at a glance.
  if (f < w) {
    pixel_draw::set_pixel(view, x + f - 1, y, color_black);
    pixel_draw::set_pixel(view, x + f - 1, y + h - 1, color_black);
  }
}
