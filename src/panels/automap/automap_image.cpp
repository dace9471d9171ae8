/*
 * Paints the automap grid into a square pixel image in fixed layers: terrain, corner joints and
 * diagonal passages, roads and paths, room markers, then wall marks, each layer drawing over the
 * ones before it. The grid's cell kinds follow index parity: odd-odd cells are rooms, even-even
 * cells are corners, and mixed cells are connectors between two rooms. image_painter holds the
 * image, the grid and the cell size s, and its centre() turns a cell index into that cell's middle
 * pixel. Randomness comes from rand(), reseeded from room seeds before each room's speckles and
 * before each road, so rebuilding one grid always draws identical pixels.
 */
#include "panels/automap/automap_image.h"

#include <cmath>
#include <cstdlib>

#include "display/pixel_draw.h"

namespace {

const quor_rgb wall_white(255, 255, 255);
const quor_rgb mark_green(0, 128, 0);
const quor_rgb mark_red(192, 0, 0);
const quor_rgb road_dark(92, 51, 23);
const quor_rgb road_light(131, 90, 34);

// Room and connector loops stop before this index, while corners() includes it.
const int last_cell = automap_grid::size - 1;

struct image_painter {
  const pixel_view& image;
  const automap_grid& grid;
  int s;

  // Cell c covers pixels c*s+1 to c*s+s, so its middle is c*s+1+s/2; for s=5, cell 1 spans pixels
  // 6 to 10 and centres on 8.
  int centre(int cell) const { return cell * s + 1 + s / 2; }
  // Hidden rooms and cells outside the grid blend as black.
  quor_rgb room_base(int x, int y) const {
    return grid.room_shown(x, y) ? terrain_palette(grid.at(x, y).terrain).base : color_black;
  }
  bool is_room(int x, int y) const { return (x & 1) && (y & 1); }

  void terrain();
  void corners();
  void corner(int x, int y);
  void passage_half(int cx, int cy, int h, bool first_half, bool diagonal_a, quor_rgb from, quor_rgb to);
  void roads();
  void straight_road(int x_from, int y_from, bool east_west, int seed, bool road);
  void diagonal_road(int x_from, int y_from, int dx, int dy, int seed, bool road);
  void markers();
  void connector_marks();
};

void image_painter::terrain() {
  for (int y = 1; y < last_cell; y += 2)
    for (int x = 1; x < last_cell; x += 2) {
      if (!grid.room_shown(x, y)) continue;
      // Each shown room fills a 2s-pixel square around its middle pixel, reaching about halfway
      // into the connector cells around it; for s=5, room 1 spans pixels 4 to 13.
      int x1 = x * s - s / 2 + 1, y1 = y * s - s / 2 + 1;
      pixel_draw::filled_rectangle(image, x1, y1, x1 + 2 * s - 1, y1 + 2 * s - 1, room_base(x, y));
    }
  // Soft borders between neighbouring rooms.
  for (int yc = 2; yc < last_cell - 1; yc += 2)
    for (int x = 1; x < last_cell; x += 2) {
      // A border is skipped only when both rooms are hidden; a hidden side still blends, from
      // black via room_base.
      if (!grid.room_shown(x, yc - 1) && !grid.room_shown(x, yc + 1)) continue;
      // For s=5, the band between rooms (1,1) and (1,3) covers rows 12 to 14, shaded from the
      // upper room's colour to the lower one's.
      int top = yc * s + s / 2;
      pixel_draw::y_gradient_rectangle(image, x * s + s / 2 + 3 - s, top, x * s + s / 2 + s - 1, top + 2,
                                       room_base(x, yc - 1), room_base(x, yc + 1));
    }
  for (int y = 1; y < last_cell; y += 2)
    for (int xc = 2; xc < last_cell - 1; xc += 2) {
      if (!grid.room_shown(xc - 1, y) && !grid.room_shown(xc + 1, y)) continue;
      int left = xc * s + s / 2;
      pixel_draw::x_gradient_rectangle(image, left, y * s + s / 2 - s + 3, left + 2, y * s + s / 2 + s - 1,
                                       room_base(xc - 1, y), room_base(xc + 1, y));
    }
  // Where four rooms meet: a small patch blended between all four.
  for (int y = 2; y < last_cell - 1; y += 2)
    for (int x = 2; x < last_cell - 1; x += 2) {
      if (!grid.room_shown(x - 1, y - 1) && !grid.room_shown(x + 1, y - 1) && !grid.room_shown(x - 1, y + 1) &&
          !grid.room_shown(x + 1, y + 1))
        continue;
      quor_rgb nw = room_base(x - 1, y - 1), ne = room_base(x + 1, y - 1);
      quor_rgb sw = room_base(x - 1, y + 1), se = room_base(x + 1, y + 1);
      for (int j = 0; j < 3; j++)
        for (int i = 0; i < 3; i++) {
          // The weights (4-fx)(4-fy), fx(4-fy), (4-fx)fy and fx*fy always sum to 16, making a
          // bilinear blend: the top-left pixel (fx=fy=1) takes 9/16 of north-west, 3/16 of
          // north-east and of south-west, and 1/16 of south-east, while the middle pixel averages
          // all four equally.
          int fx = i + 1, fy = j + 1;
          auto mix = [&](int a, int b, int c, int d) {
            return (a * (4 - fx) * (4 - fy) + b * fx * (4 - fy) + c * (4 - fx) * fy + d * fx * fy) / 16;
          };
          quor_rgb color(mix(nw.red, ne.red, sw.red, se.red), mix(nw.green, ne.green, sw.green, se.green),
                         mix(nw.blue, ne.blue, sw.blue, se.blue));
          pixel_draw::set_pixel(image, x * s + s / 2 + i, y * s + s / 2 + j, color);
        }
    }
  // Speckles: the room's seed fixes them, so a rebuild gives the same picture.
  int spread = 2 * s - 3;
  // About one speckle of each colour per 32 pixels of the (2s-3)-pixel inner square: s=5 gives
  // 49/32 = 1, and s=9 gives 225/32 = 7.
  int count = spread * spread / 32;
  for (int y = 1; y < last_cell; y += 2)
    for (int x = 1; x < last_cell; x += 2) {
      const automap_cell& room = grid.at(x, y);
      // Speckles depend on a nonzero seed, not on room_shown.
      if (!room.seed) continue;
      terrain_colors colors = terrain_palette(room.terrain);
      // Reseeding here makes the speckles depend only on this room's seed, not on how many rand()
      // calls came before.
      srand((unsigned)room.seed);
      int x0 = x * s - s / 2 + 2, y0 = y * s - s / 2 + 2;
      for (quor_rgb color : {colors.light, colors.dark})
        for (int i = 0; i < count; i++) {
          // Masking to 15 bits keeps r1 within 0..32767 whatever RAND_MAX is, so r1*spread/32768
          // stays within 0..spread-1 and the speckle stays inside the room square.
          int r1 = rand() & 0x7fff;
          int r2 = rand() & 0x7fff;
          pixel_draw::set_pixel(image, x0 + r1 * spread / 32768, y0 + r2 * spread / 32768, color);
        }
    }
}

// One half of a diagonal passage: fill lines parallel to the diagonal, then the white edge three
// lines wide. Diagonal A runs north-west to south-east, B north-east to south-west; the first half
// is the one on the north side.
void image_painter::passage_half(int cx, int cy, int h, bool first_half, bool diagonal_a, quor_rgb from, quor_rgb to) {
  // Line k lies k pixels off the diagonal toward this half's corner. For diagonal A's first half,
  // k=0 runs from (cx-h, cy-h) to (cx+h, cy+h), and each larger k slides the line toward the
  // north-east corner.
  for (int k = 0; k <= h + 2; k++) {
    int x1, y1, x2, y2;
    if (diagonal_a && first_half) {  // north-east of the diagonal
      x1 = cx - h + k, y1 = cy - h, x2 = cx + h, y2 = cy + h - k;
    } else if (diagonal_a) {  // south-west
      x1 = cx - h, y1 = cy - h + k, x2 = cx + h - k, y2 = cy + h;
    } else if (first_half) {  // north-west of the diagonal
      x1 = cx + h - k, y1 = cy - h, x2 = cx - h, y2 = cy + h - k;
    } else {  // south-east
      x1 = cx + h, y1 = cy - h + k, x2 = cx - h + k, y2 = cy + h;
    }
    if (k < h)
      pixel_draw::gradient_line(image, x1, y1, x2, y2, from, to);
    else
      pixel_draw::line(image, x1, y1, x2, y2, wall_white);
  }
}

void image_painter::corner(int x, int y) {
  const automap_cell& cell = grid.at(x, y);
  int cx = centre(x), cy = centre(y), h = s / 2;
  // Any nonzero value in a neighbouring connector counts as a wall on that side here.
  bool north = grid.at(x, y - 1).value != 0, south = grid.at(x, y + 1).value != 0;
  bool west = grid.at(x - 1, y).value != 0, east = grid.at(x + 1, y).value != 0;
  bool any_passage = false;
  for (bool diagonal_a : {true, false}) {
    // Diagonal A's value is in the low six bits of the corner cell, and B's is in bits 16 to 21.
    int value = diagonal_a ? cell.value & 63 : (cell.value >> 16) & 63;
    if (value == automap_no_diagonal) continue;
    // The passage's two ends, and the rooms beside it on its first and second side.
    int ax = diagonal_a ? x - 1 : x + 1, bx = diagonal_a ? x + 1 : x - 1;
    // A passage with neither end room shown is not drawn, and it does not suppress the straight
    // wall stubs below.
    if (!grid.room_shown(ax, y - 1) && !grid.room_shown(bx, y + 1)) continue;
    any_passage = true;
    quor_rgb from = room_base(ax, y - 1), to = room_base(bx, y + 1);
    int side_x = diagonal_a ? x + 1 : x - 1;
    bool first_walls = north && (diagonal_a ? east : west);
    bool second_walls = south && (diagonal_a ? west : east);
    // A half is drawn only where the room beside it is hidden, or is walled off on both of its
    // sides (north and east for A's first half); a shown, open side room leaves that half undrawn,
    // so the passage merges with that room.
    bool first = !grid.room_shown(side_x, y - 1) || first_walls;
    // 2*x - side_x mirrors side_x across the corner, giving the room on the opposite side: for A
    // at x=4, that is (3, y+1), opposite (5, y-1).
    bool second = !grid.room_shown(2 * x - side_x, y + 1) || second_walls;
    if (first) passage_half(cx, cy, h, true, diagonal_a, from, to);
    if (second) passage_half(cx, cy, h, false, diagonal_a, from, to);
    // The green or red mark crosses the passage only when both of its halves are walled.
    if (first && second && (value == automap_wall_green || value == automap_wall_red)) {
      quor_rgb mark = value == automap_wall_green ? mark_green : mark_red;
      int q = s / 4;
      // At right angles to the passage, two pixels thick.
      int dir = diagonal_a ? 1 : -1;
      // For A (dir 1) the line runs from (cx+q, cy-q) to (cx-q, cy+q), north-east to south-west; t
      // adds a second copy one pixel to the right.
      for (int t = 0; t < 2; t++)
        pixel_draw::line(image, cx + dir * q + t, cy - q, cx - dir * q + t, cy + q, mark);
    }
  }
  // A corner with a drawn passage gets no straight wall stubs, so no stub cuts across the passage.
  if (any_passage) return;
  // Walls meet at the corner's middle and leave the connectors' own spans open.
  if (north) pixel_draw::filled_rectangle(image, cx - 1, cy - h, cx + 1, cy, wall_white);
  if (south) pixel_draw::filled_rectangle(image, cx - 1, cy, cx + 1, cy + h, wall_white);
  if (west) pixel_draw::filled_rectangle(image, cx - h, cy - 1, cx, cy + 1, wall_white);
  if (east) pixel_draw::filled_rectangle(image, cx, cy - 1, cx + h, cy + 1, wall_white);
}

void image_painter::corners() {
  // Corners include the border row and column at 0 and last_cell.
  for (int y = 0; y <= last_cell; y += 2)
    for (int x = 0; x <= last_cell; x += 2) corner(x, y);
}

// Maps the wobble state to a sideways shift in pixels: 0 and 1 give 0, 2 to 4 give 1, and 5 or
// more give 2.
int wobble_offset(int w) { return w < 2 ? 0 : w < 5 ? 1 : 2; }

// From the centre of one room to the next room's centre, 2s steps along the axis.
void image_painter::straight_road(int x_from, int y_from, bool east_west, int seed, bool road) {
  srand((unsigned)seed);
  // along runs from centre(from) to centre(from)+2s-1, stopping one pixel short of the next room's
  // centre two cells on; across stays on the from room's centre line.
  int along0 = east_west ? centre(x_from) + s : centre(y_from) + s;
  int across = east_west ? centre(y_from) : centre(x_from);
  int steps = 2 * s;
  int w = 3;
  auto put = [&](int along, int side, quor_rgb color) {
    if (east_west)
      pixel_draw::set_pixel(image, along, side, color);
    else
      pixel_draw::set_pixel(image, side, along, color);
  };
  for (int i = 0; i < steps; i++) {
    int along = along0 - s + i;
    w = automap_wobble_step(w);
    // The first two and last two steps take no offset, so every road meets the room centres
    // exactly, where it joins other roads.
    int offset = i < 2 || i >= steps - 2 ? 0 : wobble_offset(w);
    int side = across + offset;
    if (road) {
      // A road is three pixels across, dark in the middle with light edges, and fully dark at its
      // two end pixels.
      bool end = i == 0 || i == steps - 1;
      put(along, side - 1, end ? road_dark : road_light);
      put(along, side, road_dark);
      put(along, side + 1, end ? road_dark : road_light);
    } else if ((rand() >> 4) & 15) {
      put(along, side, road_dark);
    }
  }
}

void image_painter::diagonal_road(int x_from, int y_from, int dx, int dy, int seed, bool road) {
  srand((unsigned)seed);
  // Starts at the from room's centre and takes 2s diagonal steps, ending on the centre of the room
  // two cells away on both axes.
  int px = centre(x_from), py = centre(y_from);
  int steps = 2 * s;
  if (road) {
    // A road adds two light lines, one pixel to either side in x. The dark pixels below then sit
    // either on the diagonal or one pixel back in x, as bit 16 of each rand() chooses.
    pixel_draw::line(image, px + 1, py, px + 1 + dx * steps, py + dy * steps, road_light);
    pixel_draw::line(image, px - 1, py, px - 1 + dx * steps, py + dy * steps, road_light);
  }
  for (int i = 0; i < steps; i++) {
    px += dx;
    py += dy;
    if (rand() & 16)
      pixel_draw::set_pixel(image, px, py, road_dark);
    else
      pixel_draw::set_pixel(image, px - dx, py, road_dark);
  }
}

void image_painter::roads() {
  auto joins = [&](int x1, int y1, int x2, int y2, bool* road) {
    // Two rooms join only if both are shown and both carry the road or path flag. The join is a
    // road only when both carry the road flag; otherwise it is drawn as a path.
    if (!grid.room_shown(x1, y1) || !grid.room_shown(x2, y2)) return false;
    int f1 = grid.at(x1, y1).flags, f2 = grid.at(x2, y2).flags;
    const int marked = automap_flag_road | automap_flag_path;
    if (!(f1 & marked) || !(f2 & marked)) return false;
    *road = (f1 & automap_flag_road) && (f2 & automap_flag_road);
    return true;
  };
  bool road = false;
  // Horizontal links: the connector between rooms (x-1,y) and (x+1,y) must not be a closed wall.
  for (int y = 1; y < last_cell; y += 2)
    for (int x = 2; x < last_cell - 1; x += 2)
      if (grid.at(x, y).value != automap_wall_closed && joins(x - 1, y, x + 1, y, &road))
        straight_road(x - 1, y, true, grid.at(x + 1, y).seed ^ grid.at(x - 1, y).seed, road);
  // The vertical and diagonal seeds double one room's seed, so the order of the two rooms matters:
  // seeds 3 and 5 give 5^6 = 3 one way and 3^10 = 9 the other. Equal seeds cancel to 0 only when
  // both are 0.
  for (int y = 2; y < last_cell - 1; y += 2)
    for (int x = 1; x < last_cell; x += 2)
      if (grid.at(x, y).value != automap_wall_closed && joins(x, y - 1, x, y + 1, &road))
        straight_road(x, y - 1, false, grid.at(x, y + 1).seed ^ (2 * grid.at(x, y - 1).seed), road);
  for (int y = 2; y < last_cell - 1; y += 2)
    for (int x = 2; x < last_cell - 1; x += 2) {
      int value = grid.at(x, y).value;
      // Diagonal A joins north-east and south-west here, B north-west and south-east.
      if ((value & 63) != automap_no_diagonal && joins(x + 1, y - 1, x - 1, y + 1, &road))
        diagonal_road(x + 1, y - 1, -1, 1, grid.at(x - 1, y + 1).seed ^ (2 * grid.at(x + 1, y - 1).seed), road);
      if (((value >> 16) & 63) != automap_no_diagonal && joins(x - 1, y - 1, x + 1, y + 1, &road))
        diagonal_road(x - 1, y - 1, 1, 1, grid.at(x + 1, y + 1).seed ^ (2 * grid.at(x - 1, y - 1).seed), road);
    }
}

void image_painter::markers() {
  // r = s-2 keeps the markers inside the room square; for s=5, r is 3.
  int r = s - 2;
  for (int y = 1; y < last_cell; y += 2)
    for (int x = 1; x < last_cell; x += 2) {
      const automap_cell& room = grid.at(x, y);
      if (!room.seed) continue;
      int cx = centre(x), cy = centre(y);
      if (room.flags & automap_flag_star) {
        auto point = [&](int k, int* px, int* py) {
          // Eight points 135° apart, joined in order, trace an eight-pointed star; k=8 is 1080°,
          // back on the first point, which closes the star. Angles start at north and turn
          // anticlockwise on screen, since x subtracts the sine.
          double a = k * 135.0 * 3.14159265358979 / 180.0;
          *px = (int)std::lround(cx - r * std::sin(a));
          *py = (int)std::lround(cy - r * std::cos(a));
        };
        for (int k = 0; k < 8; k++) {
          int x1, y1, x2, y2;
          point(k, &x1, &y1);
          point(k + 1, &x2, &y2);
          pixel_draw::line(image, x1, y1, x2, y2, color_black);
        }
        // A starred room shows no up or down arrows.
        continue;
      }
      // The chevrons' arms reach t = s/3 pixels each way (1 for s=5); the second pass shifts them
      // one pixel inward to thicken them.
      int t = s / 3;
      for (int pass = 0; pass < 2; pass++) {
        if (room.flags & automap_flag_up) {
          int top = cy - r + pass;
          pixel_draw::line(image, cx, top, cx - t, top + t, color_black);
          pixel_draw::line(image, cx, top, cx + t, top + t, color_black);
        }
        if (room.flags & automap_flag_down) {
          int bottom = cy + r - pass;
          pixel_draw::line(image, cx, bottom, cx - t, bottom - t, color_black);
          pixel_draw::line(image, cx, bottom, cx + t, bottom - t, color_black);
        }
      }
    }
}

// Along the wall line each connector stands for: vertical between east and west, horizontal
// between north and south.
void image_painter::connector_marks() {
  for (int y = 0; y <= last_cell; y++)
    for (int x = 0; x <= last_cell; x++) {
      // Connectors have one odd and one even index; x even with y odd lies between a west room and
      // an east room.
      bool east_west = !(x & 1) && (y & 1);
      bool north_south = (x & 1) && !(y & 1);
      if (!east_west && !north_south) continue;
      int value = grid.at(x, y).value;
      // Only values from automap_wall_green to automap_wall_closed get a mark; any other connector
      // value is left as the earlier layers drew it.
      if (value < automap_wall_green || value > automap_wall_closed) continue;
      int cx = centre(x), cy = centre(y);
      auto mark = [&](int offset, quor_rgb color) {
        if (east_west)
          pixel_draw::line(image, cx + offset, y * s + 1, cx + offset, y * s + s, color);
        else
          pixel_draw::line(image, x * s + 1, cy + offset, x * s + s, cy + offset, color);
      };
      if (value == automap_wall_green) mark(0, mark_green);
      if (value == automap_wall_red) mark(0, mark_red);
      if (value == automap_wall_closed)
        for (int offset = -1; offset <= 1; offset++) mark(offset, wall_white);
    }
}

}  // namespace

// Each call draws one rand(): 0 to 3 steps down (if w>0), 12 to 15 steps up (if w<=5), and
// anything else keeps w, so w stays within 0..6. Going down skips 4 and 1, and going up skips 2
// and 5: from 3, up gives 4, then 6; from 6, down gives 5, then 3.
int automap_wobble_step(int w) {
  int r = rand() & 15;
  if (r <= 3 && w > 0) {
    w--;
    if (w == 4) w--;
    if (w == 1) w--;
  } else if (r >= 12 && w <= 5) {
    w++;
    if (w == 2) w++;
    if (w == 5) w++;
  }
  return w;
}

void draw_automap_image(const pixel_view& image, const automap_grid& grid, int cell_size) {
  // Anything no layer covers, such as hidden rooms, stays black.
  pixel_draw::clear(image, color_black);
  image_painter painter{image, grid, cell_size};
  // Terrain goes first because every later layer only draws over it.
  painter.terrain();
  painter.corners();
  painter.roads();
  painter.markers();
  // Connector marks go last, so wall lines stay on top of roads and markers.
  painter.connector_marks();
}
