/*
 * Holds the automap grid, the image drawn from it and the animation state, and paints the picture
 * with its direction arrows. Payloads come through map_payload: they are parsed at once when idle,
 * and otherwise queued and replayed one per finished animation by animation_step, which the caller
 * ticks and repaints after while it returns true. Parsing sets a slide offset and an optional
 * growing or shrinking square effect, which paint shows in place of the map. direction_at maps
 * pointer positions to directions and serves both hover highlighting and click.
 */
#include "panels/automap/quor_automap_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "display/pixel_draw.h"
#include "panels/automap/automap_geometry.h"
#include "panels/automap/automap_image.h"
#include "util/debug_log.h"
#include "util/words.h"

namespace {

const char* const direction_words[] = {nullptr, "east",      "southeast", "south", "southwest", "west",
                                       "northwest", "north", "northeast", "down",  "up"};

// Moves a slide offset toward 0 by step without passing it.
int toward_zero(int value, int step) {
  if (value > 0) return std::max(0, value - step);
  if (value < 0) return std::min(0, value + step);
  return 0;
}

struct arrow_spec {
  const char* label;
  int x, y;
  int degrees;
  int size;
  int direction;
  int exit_bit;
};

}  // namespace

const char* automap_direction_word(int direction) {
  // Direction 0, and anything outside 1..10, gives null; click passes this on for the centre
  // square.
  if (direction < 1 || direction > 10) return nullptr;
  return direction_words[direction];
}

quor_automap_renderer::quor_automap_renderer(int cell_size) { set_cell_size(cell_size); }

void quor_automap_renderer::set_connected(bool up) { connected = up; }

void quor_automap_renderer::set_cell_size(int n) {
  // The geometry clamps n to an odd size from 5 to max_automap_cell_size before the image is sized
  // from it.
  s = automap_geometry_for(n).cell_size;
  int side = automap_image_side(s);
  // The buffer is reallocated and zeroed for the new side, image is pointed at it, and rebuild
  // redraws it at once.
  image_memory.assign((size_t)side * side * pixel_view::bytes_per_pixel, 0);
  image = pixel_view{image_memory.data(), side, side, side * pixel_view::bytes_per_pixel};
  rebuild();
}

void quor_automap_renderer::rebuild() {
  // animating is set again after drawing, so every rebuild leaves animation_step at least one more
  // tick.
  animating = false;
  if (connected)
    draw_automap_image(image, grid, s);
  else
    pixel_draw::clear(image, color_black);
  animating = true;
}

void quor_automap_renderer::map_payload(const char* data, int length) {
  if (length < 0) length = 0;
  // With nothing animating, the payload replaces the map now; otherwise it waits until the running
  // animation finishes.
  if (!animation_in_progress()) {
    parse_now(data, length);
    return;
  }
  // Queued payloads are cut to max_payload bytes, and a full queue drops its oldest map, so the
  // newest maps survive.
  if (length > max_payload) {
    if (debug_level > 1) debug_log("queue_socket_data() - automap too big, got len %d.\n", length);
    length = max_payload;
  }
  if (pending.size() >= max_queued) {
    if (debug_level > 1)
      debug_log("Warning in quor_automap_renderer::queue_socket_data(), %d maps waiting, dropping the oldest.\n",
                (int)pending.size());
    pending.pop_front();
  }
  pending.emplace_back(data ? data : "", (size_t)length);
}

void quor_automap_renderer::parse_now(const char* data, int length) {
  automap_payload_result result = parse_automap_payload(data, length, grid);
  effect_code = result.effect_code;
  // Effect 1 starts the square at step 1 and grows it, effect 2 starts at 9 and shrinks it, and
  // any other code shows no square.
  effect_step = effect_code == 1 ? 1 : effect_code == 2 ? 9 : 0;
  rebuild();
  // d is one room's distance, 2s pixels; each letter starts the image that far off on one or both
  // axes, and animation_step brings the offset back to 0.
  int d = 2 * s;
  switch (result.slide_code) {
    case 'A': slide_x = 0, slide_y = d; break;
    case 'B': slide_x = -d, slide_y = 0; break;
    case 'C': slide_x = 0, slide_y = -d; break;
    case 'D': slide_x = d, slide_y = 0; break;
    case 'E': slide_x = -d, slide_y = d; break;
    case 'F': slide_x = -d, slide_y = -d; break;
    case 'G': slide_x = d, slide_y = -d; break;
    case 'H': slide_x = d, slide_y = d; break;
    default: slide_x = 0, slide_y = 0;
  }
}

bool quor_automap_renderer::walkfail(const char* data) {
  int direction = 0;
  // A failed walk is ignored during an animation or when its direction is outside 0..7.
  if (animation_in_progress() || !parse_int(data, &direction) || direction < 0 || direction > 7) return false;
  // The offset of a move that way, then two thirds of it backwards: the map jumps toward the wall.
  static const int offsets[8][2] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}, {-1, 1}, {-1, -1}, {1, -1}, {1, 1}};
  // This evaluates as (offset*s*-2)/3: for s=9 and direction 0, slide_y = -18/3 = -6 and slide_x =
  // 0.
  slide_x = offsets[direction][0] * s * -2 / 3;
  slide_y = offsets[direction][1] * s * -2 / 3;
  animating = true;
  return true;
}

void quor_automap_renderer::reset() {
  grid.clear();
  pending.clear();
  rebuild();
  // rebuild leaves animating set with zero offsets, so the next step finds nothing in progress and
  // stops.
  speed = 0;
  slide_x = slide_y = 0;
  effect_code = effect_step = 0;
}

bool quor_automap_renderer::animation_step(int random4) {
  if (!animating) return false;
  // The step grows with cell size, jitter and queue speed, and is never below 1: s=9, random4=2
  // and speed 0 give 11/4 = 2 pixels a tick.
  int step = std::max(1, (s + random4) / 4 + speed);
  slide_x = toward_zero(slide_x, step);
  slide_y = toward_zero(slide_y, step);
  if (effect_step) {
    // Effect 1 counts from 1 up to 9 and then to 0; effect 2 counts from 9 down to 0.
    if (effect_code == 1) effect_step = effect_step + 1 == 10 ? 0 : effect_step + 1;
    if (effect_code == 2) effect_step--;
  }
  if (animation_in_progress()) return true;
  if (!pending.empty()) {
    std::string next = std::move(pending.front());
    pending.pop_front();
    // Parsing the queued map starts that map's own slide, so queued maps play out one after
    // another.
    parse_now(next.data(), (int)next.size());
    // The more maps wait, the faster the slides replay them.
    if (pending.size() >= 2)
      speed++;
    else if (pending.size() == 1 && speed >= 2)
      speed--;
    return true;
  }
  // With nothing left, speed decays by one and the final true asks for one last repaint; later
  // calls return false until something sets animating.
  if (speed > 0) speed--;
  animating = false;
  return true;
}

int quor_automap_renderer::direction_at(int px, int py) const {
  int w = view_size();
  // The right 16% of the view holds the down button at its bottom corner and the up button at its
  // top corner, where the D and U arrows sit at 92% and 8%.
  if (px >= w * 84 / 100) {
    if (py >= w * 84 / 100) return dir_down;
    if (py <= w * 16 / 100) return dir_up;
  }
  int dx = px - w / 2, dy = py - w / 2;
  // A square reaching s+1 pixels either side of the middle is the character's own spot and picks
  // no direction.
  if (dx >= -(s + 1) && dx <= s + 1 && dy >= -(s + 1) && dy <= s + 1) return dir_none;
  // Degrees from east, turning toward south because screen y grows downward; 6.2832 is 2π, and the
  // 0.001 keeps dx=0 from dividing by zero.
  int d = (int)std::lround(std::atan(std::fabs(dy / (dx + 0.001))) * 360.0 / 6.2832);
  // The quadrant fixes spread the angle over 0..360: dx=-10 and dy=10 give 45, which becomes 135.
  if (dx < 0 && dy >= 0)
    d = 180 - d;
  else if (dx < 0)
    d = 180 + d;
  else if (dy < 0)
    d = 360 - d;
  static const int by_octant[9] = {dir_east,      dir_southeast, dir_south, dir_southwest, dir_west,
                                   dir_northwest, dir_north,     dir_northeast, dir_east};
  // Adding 22 rounds to the nearest 45° sector, and angles from 338 up wrap to east at index 8:
  // d=45 gives 67/45 = 1 (south-east), and d=350 gives 8 (east).
  return by_octant[std::clamp((d + 22) / 45, 0, 8)];
}

bool quor_automap_renderer::pointer_at(int px, int py, bool inside) {
  // The result says whether arrow visibility or the hovered direction changed, so the caller can
  // repaint only then.
  bool changed = inside != arrows_shown;
  arrows_shown = inside;
  int direction = direction_at(px, py);
  changed = changed || direction != hovered_direction;
  hovered_direction = direction;
  return changed;
}

const char* quor_automap_renderer::click(int px, int py) { return automap_direction_word(direction_at(px, py)); }

void quor_automap_renderer::paint(const pixel_view& view, const glyph_table* font) const {
  pixel_draw::clear(view, color_black);
  if (!connected) return;
  int w = view_size();
  int half = w / 2;
  // While an effect runs, three nested white squares with half-width effect_step*s replace the
  // map; with half = 82 and s = 9, step 9 spans pixels 1 to 163.
  if (effect_step > 0) {
    for (int i = 0; i < 3; i++) {
      int a = half - effect_step * s + i, b = half + effect_step * s - i;
      pixel_draw::line(view, a, a, b, a, color_white);
      pixel_draw::line(view, a, b, b, b, color_white);
      pixel_draw::line(view, a, a, a, b, color_white);
      pixel_draw::line(view, b, a, b, b, color_white);
    }
    return;
  }
  // origin centres the image in the view; subtracting the slide draws the image offset, and as the
  // offset shrinks to 0 it glides into place.
  int origin = half - automap_grid::size * s / 2 - 1;
  pixel_draw::copy(view, image, origin - slide_x, origin - slide_y);

  // The character's diamond, in a colour that stands out from its room's terrain.
  quor_rgb marker = color_white;
  if (grid.room_shown(automap_grid::centre, automap_grid::centre)) {
    quor_rgb base = terrain_palette(grid.at(automap_grid::centre, automap_grid::centre).terrain).base;
    // Each channel becomes 255 below 176 and 0 otherwise: base (92, 51, 23) gives white, and (200,
    // 200, 100) gives (0, 0, 255).
    marker = quor_rgb(base.red < 176 ? 255 : 0, base.green < 176 ? 255 : 0, base.blue < 176 ? 255 : 0);
  }
  // Two diamonds one pixel apart form a two-pixel outline.
  for (int r : {s / 2, s / 2 - 1}) {
    pixel_draw::line(view, half, half - r, half + r, half, marker);
    pixel_draw::line(view, half + r, half, half, half + r, marker);
    pixel_draw::line(view, half, half + r, half - r, half, marker);
    pixel_draw::line(view, half - r, half, half, half - r, marker);
  }
  if (arrows_shown) paint_arrows(view, font);
}

void quor_automap_renderer::paint_arrows(const pixel_view& view, const glyph_table* font) const {
  int w = view_size();
  int half = w / 2;
  // r is 41% of the view for the four main arrows; rd, 71% of r (about r/√2), puts the diagonal
  // arrows on the same circle; m and md size the arrows at 8% and 10% of the view.
  int r = w * 41 / 100, m = w * 20 / 250;
  int rd = r * 71 / 100, md = w / 10;
  const arrow_spec arrows[] = {
      {"N", half, half - r, 0, m, dir_north, 1},
      {"S", half, half + r, 180, m, dir_south, 16},
      {"E", half + r, half, 90, m, dir_east, 4},
      {"W", half - r, half, 270, m, dir_west, 64},
      {"D", w * 92 / 100, w * 92 / 100, 180, m, dir_down, 512},
      {"U", w * 92 / 100, w * 8 / 100, 0, m, dir_up, 256},
      {"NW", half - rd, half - rd, 315, md, dir_northwest, 128},
      {"NE", half + rd, half - rd, 45, md, dir_northeast, 2},
      {"SW", half - rd, half + rd, 225, md, dir_southwest, 32},
      {"SE", half + rd, half + rd, 135, md, dir_southeast, 8},
  };
  static const int shape[7][2] = {{0, -4}, {4, 0}, {2, 0}, {2, 3}, {-2, 3}, {-2, 0}, {-4, 0}};
  for (const arrow_spec& a : arrows) {
    // A direction set in the exits mask draws white on green, brighter when hovered; a hovered
    // direction without an exit gets a dark red fill.
    bool exit = (exits & a.exit_bit) != 0;
    bool hover = hovered_direction == a.direction;
    quor_rgb edge(96, 96, 96), fill(32, 32, 32), label(96, 96, 96);
    if (exit && hover)
      edge = color_white, fill = quor_rgb(64, 160, 64), label = color_white;
    else if (exit)
      edge = color_white, fill = quor_rgb(32, 64, 32), label = color_white;
    else if (hover)
      edge = quor_rgb(128, 128, 128), fill = quor_rgb(64, 32, 32), label = color_white;
    // The seven-point shape points up, with its tip at (0,-4) in units of size/4; the rotation
    // turns it clockwise on screen, so at 90° (east) the tip moves to (4u, 0).
    int u = a.size / 4;
    double angle = a.degrees * 3.14159265358979 / 180.0;
    double c = std::cos(angle), sn = std::sin(angle);
    int points[14];
    for (int i = 0; i < 7; i++) {
      double x = shape[i][0] * u, y = shape[i][1] * u;
      points[2 * i] = (int)std::lround(x * c - y * sn);
      points[2 * i + 1] = (int)std::lround(x * sn + y * c);
    }
    // A black halo keeps the arrow readable on any terrain.
    for (int i = 0; i < 7; i++) {
      int j = (i + 1) % 7;
      for (int ox = -1; ox <= 1; ox++)
        for (int oy = -1; oy <= 1; oy++) {
          if (!ox && !oy) continue;
          pixel_draw::line(view, a.x + points[2 * i] + ox, a.y + points[2 * i + 1] + oy, a.x + points[2 * j] + ox,
                           a.y + points[2 * j + 1] + oy, color_black);
        }
    }
    // The polygon covers the inside of the halo, leaving a one-pixel black rim around the arrow.
    pixel_draw::polygon(view, 7, points, a.x, a.y, edge, fill);
    if (font) {
      int tw = 0, th = 0;
      pixel_draw::text_extent(*font, a.label, &tw, &th);
      pixel_draw::text_transparent(view, *font, a.label, a.x - tw / 2, a.y - th / 2, label);
    }
  }
}
