/*
 * Draws the status bar's sky picture for the in-game minute. The constructor colours a fixed set
 * of stars once, update stores the latest flags and minute, and tooltip and paint read only those
 * fields. paint lays a strip two bar-widths wide across the bar and slides it by the minute, so
 * stars, sun and moon move across the view and wrap around. Daylight sets the background colour,
 * dawn and dusk add a glow at the left and right edges, and stars fade as daylight rises. Overcast
 * or indoor skies lower the peak brightness.
 */
#include "panels/status_bar/sky_bar_model.h"

#include <algorithm>

#include "display/pixel_draw.h"
#include "util/random.h"

namespace {

// Anything this far outside the bar is as invisible as anything farther; keeps the primitives'
// arithmetic small whatever minute the server sends.
long long clamp_coordinate(long long value) { return std::max(-100000LL, std::min(100000LL, value)); }

// Daylight by the minute: night, a 75-minute sunrise from 6:00, day, a 75-minute sunset to 20:00.
int daylight(long long minute, int top) {
  if (minute < 360) return 0;
  // Sunrise ramp, for example with top 255 at minute 397: 255 * 37 / 75 = 125.
  if (minute < 435) return (int)(top * (minute - 360) / 75);
  if (minute < 1125) return top;
  if (minute < 1200) return (int)(top * (1200 - minute) / 75);
  return 0;
}

// A glow that rises to 255 halfway through its span and falls again.
int folded(long long t) { return (int)(t >= 256 ? 510 - t : t); }

// Each channel is at least the sky's own, so the glow only brightens: red follows t fully, green
// half of it, blue a third.
quor_rgb glow_color(int t, quor_rgb sky) {
  return quor_rgb(std::max(t, sky.red), std::max(t / 2, sky.green), std::max(t / 3, sky.blue));
}

}  // namespace

sky_bar_model::sky_bar_model(quor_random& random) {
  for (star& s : stars) {
    s.x = (float)random.random_fraction();
    s.y = (float)random.random_fraction();
    // v starts at 192 and becomes the star's strongest channel; the other two follow it down, each
    // from three quarters of the one before plus a random part.
    int v = 192 + random.random_below(64);
    // Three stars in four are bluish, the rest reddish.
    if ((random.random_next() & 3) != 0) {
      s.blue = v;
      s.green = (3 * s.blue + random.random_below(s.blue)) / 4;
      s.red = (3 * s.green + random.random_below(s.green)) / 4;
    } else {
      s.red = v;
      s.green = (3 * random.random_below(s.red) + s.red) / 4;
      s.blue = (3 * random.random_below(s.green) + s.green) / 4;
    }
  }
}

// Only the fields paint and tooltip read are kept; the terrain argument is dropped.
void sky_bar_model::update(bool now_outdoors, bool now_visible, bool now_overcast, int, int now_minute) {
  outdoors = now_outdoors;
  sky_visible = now_visible;
  overcast = now_overcast;
  minute = now_minute;
}

const char* sky_bar_model::tooltip() const {
  if (!sky_visible) return "You can't see the sky from here.";
  if (outdoors) return overcast ? "It is cloudy and overcast." : "The sky is clear.";
  return overcast ? "You can see the overcast sky from here." : "You can see the clear sky from here.";
}

void sky_bar_model::paint(const pixel_view& view) const {
  long long W = view.width, H = view.height;
  if (!sky_visible) {
    pixel_draw::clear(view, color_black);
    const quor_rgb edge(160, 160, 160);
    pixel_draw::line(view, 0, 0, 0, (int)H - 1, edge);
    pixel_draw::line(view, (int)W - 1, 0, (int)W - 1, (int)H - 1, edge);
    return;
  }
  // The sky is a strip two bars wide that scrolls by one strip per day.
  long long offset = 2 * W * minute / 1440;
  // Overcast or indoors caps daylight at 208 instead of 255 and halves star brightness below.
  bool dim = overcast || !outdoors;
  int top = dim ? 208 : 255;
  int d = daylight(minute, top);
  // Blue-tinted sky; at full daylight 255 it is (85, 170, 255), at night black.
  quor_rgb sky(d / 3, 2 * d / 3, d);
  pixel_draw::clear(view, sky);

  // Dawn glow on the left eighth over minutes 330 to 479. (minute - 330) * 510 / 150 peaks at 255
  // by minute 405.
  if (minute >= 330 && minute <= 479) {
    int t = folded((long long)(minute - 330) * 510 / 150);
    pixel_draw::x_gradient_rectangle(view, 0, 0, (int)(W / 8), (int)H, glow_color(t, sky), sky);
  }
  // Dusk glow on the right eighth over minutes 1050 to 1229. At minute 1140, 90 * 510 / 180 = 255
  // is the peak; at 1050 it folds to 0.
  if (minute >= 1050 && minute <= 1229) {
    int t = folded((long long)(1230 - minute) * 510 / 180);
    pixel_draw::x_gradient_rectangle(view, (int)(W - W / 8), 0, (int)W - 1, (int)H, sky, glow_color(t, sky));
  }

  // Stars show at full colour at night (d 0) and sink into the sky colour by full day (d equals
  // top).
  int intensity = top - d;
  if (dim) intensity /= 2;
  for (const star& s : stars) {
    long long sx = (long long)(s.x * 2 * W) + offset;
    // Only the first bar-width of the wrapped strip is on screen; stars in the other half are
    // skipped.
    if (sx > 2 * W) sx -= 2 * W;
    long long sy = (long long)(s.y * 2 * H);
    if (sx >= W) continue;
    quor_rgb color(std::max(s.red * intensity / top, sky.red), std::max(s.green * intensity / top, sky.green),
                   std::max(s.blue * intensity / top, sky.blue));
    pixel_draw::set_pixel(view, (int)clamp_coordinate(sx), (int)clamp_coordinate(sy), color);
  }

  int radius = (int)(H / 5 + 1);
  // The sun sits 2052 and the moon 612 minutes along the strip, exactly one bar-width apart, so at
  // most one is in view. At noon with W 100: sun 142 + 100 = 242, wrapped to 42.
  long long sun_x = W * 2052 / 1440 + offset;
  if (sun_x > 2 * W) sun_x -= 2 * W;
  long long moon_x = W * 612 / 1440 + offset;
  if (moon_x > 2 * W) moon_x -= 2 * W;
  int cy = (int)(H / 2);
  pixel_draw::filled_circle(view, (int)clamp_coordinate(sun_x), cy, radius, dim ? quor_rgb(208, 208, 208) : color_yellow);
  pixel_draw::filled_circle(view, (int)clamp_coordinate(sun_x), cy, radius - 1,
                            dim ? quor_rgb(224, 224, 224) : color_white);
  pixel_draw::filled_circle(view, (int)clamp_coordinate(moon_x), cy, radius, dim ? color_grey128 : color_grey192);
  pixel_draw::filled_circle(view, (int)clamp_coordinate(moon_x), cy, radius - 1, dim ? color_grey192 : color_white);

  pixel_draw::line(view, 0, 0, 0, (int)H - 1, color_white);
  pixel_draw::line(view, (int)W - 1, 0, (int)W - 1, (int)H - 1, color_white);
}
