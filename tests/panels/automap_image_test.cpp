// Pixel checks of the map image on small fixtures, at cell size 7: cell c spans 7c+1 .. 7c+7 and
// its centre is 7c+4, so the character's room (11, 11) is centred on (81, 81).
#include <gtest/gtest.h>

#include <cstring>

#include "panels/automap_fixtures.h"
#include "panels/automap/automap_image.h"

namespace {

const int s = 7;
const quor_rgb brown(128, 90, 34);  // terrain 2
const quor_rgb white(255, 255, 255);
const quor_rgb black(0, 0, 0);
const quor_rgb dark_road(92, 51, 23);
const quor_rgb light_road(131, 90, 34);

struct drawn {
  pixel_buffer pixels{automap_image_side(s), automap_image_side(s)};
  explicit drawn(const automap_grid& g) { draw_automap_image(pixels.view, g, s); }
  quor_rgb at(int x, int y) const { return pixels.at(x, y); }
};

automap_grid one_room(int terrain = 2, int seed = 1, int flags = 0) {
  automap_grid g = walled_off_grid();
  g.at(11, 11) = automap_cell{terrain, flags, seed, 0, 0};
  return g;
}

TEST(automap_image, OneTerrainCell) {
  drawn d(one_room());
  // Inside the room's own area: its colour, with a few light and dark speckles.
  int base = 0, light = 0, dark = 0;
  for (int y = 76; y <= 86; y++)
    for (int x = 76; x <= 86; x++) {
      quor_rgb c = d.at(x, y);
      base += c == brown;
      light += c == quor_rgb(153, 108, 40);
      dark += c == quor_rgb(108, 76, 28);
    }
  EXPECT_GE(light, 1);
  EXPECT_GE(dark, 1);
  EXPECT_LE(light + dark, 6);
  EXPECT_EQ(base + light + dark, 121);
  // The border to the hidden room above shades from black in quarters.
  EXPECT_EQ(d.at(80, 73), quor_rgb(32, 22, 8)) << describe(d.at(80, 73));
  EXPECT_EQ(d.at(80, 75), quor_rgb(96, 67, 25)) << describe(d.at(80, 75));
  // Far from the room, and a hidden room with terrain: black.
  EXPECT_EQ(d.at(40, 40), black);
  automap_grid hidden = one_room(2, 0);
  drawn none(hidden);
  EXPECT_EQ(none.pixels.count(black), automap_image_side(s) * automap_image_side(s));
}

TEST(automap_image, SameSeedSamePicture) {
  drawn a(one_room(2, 7)), b(one_room(2, 7)), c(one_room(2, 8));
  EXPECT_EQ(a.pixels.memory, b.pixels.memory);
  EXPECT_NE(a.pixels.memory, c.pixels.memory);
}

TEST(automap_image, WallsAndDoors) {
  struct row {
    const char* name;
    int value;
    quor_rgb on_span;   // the connector's own span, centre line
    quor_rgb beside;    // one pixel to its side
  };
  const row rows[] = {
      {"closed wall", automap_wall_closed, white, white},
      {"green door", automap_wall_green, quor_rgb(0, 128, 0), brown},
      {"red door", automap_wall_red, quor_rgb(192, 0, 0), brown},
  };
  for (const row& r : rows) {
    automap_grid g = one_room();
    g.at(13, 11) = automap_cell{2, 0, 1, 0, 0};
    g.at(12, 11).value = r.value;  // between (11, 11) and (13, 11): x = 88, rows 78..84
    drawn d(g);
    EXPECT_EQ(d.at(88, 78), r.on_span) << r.name << " " << describe(d.at(88, 78));
    EXPECT_EQ(d.at(88, 84), r.on_span) << r.name;
    // Wall stubs from the corners above and below join the wall.
    EXPECT_EQ(d.at(88, 76), white) << r.name;
    EXPECT_EQ(d.at(88, 86), white) << r.name;
    EXPECT_EQ(d.at(87, 76), white) << r.name;
    // Beside the centre line: the blended border between the two rooms, or the wall's width.
    EXPECT_EQ(d.at(87, 80), r.beside) << r.name << " " << describe(d.at(87, 80));
    EXPECT_EQ(d.at(89, 80), r.beside) << r.name;
  }
  // A wall with an opening: stubs at the corners, the span itself open.
  automap_grid g = one_room();
  g.at(12, 11).value = automap_wall_open;
  drawn d(g);
  EXPECT_EQ(d.at(88, 76), white);
  EXPECT_NE(d.at(88, 81), white);
}

TEST(automap_image, DiagonalPassage) {
  automap_grid g = one_room();
  g.at(13, 13) = automap_cell{9, 0, 2, 0, 0};
  g.at(12, 12).value = 0 | (4 << 16);  // diagonal A: north-west to south-east, centre (88, 88)
  {
    drawn d(g);
    // White edges three lines wide on both sides, the passage shaded from one room to the other.
    EXPECT_EQ(d.at(88, 85), white);
    EXPECT_EQ(d.at(90, 85), white);
    EXPECT_EQ(d.at(85, 88), white);
    EXPECT_EQ(d.at(88, 88).red, 176) << describe(d.at(88, 88));
    EXPECT_NE(d.at(88, 88), white);
  }
  {
    // A green mark across the passage when both edges are drawn.
    automap_grid marked = g;
    marked.at(12, 12).value = 2 | (4 << 16);
    drawn d(marked);
    EXPECT_EQ(d.at(88, 88), quor_rgb(0, 128, 0));
    EXPECT_EQ(d.at(89, 87), quor_rgb(0, 128, 0));
  }
  {
    // A shown room beside the passage with open connectors: that half and its edge stay away.
    automap_grid beside = g;
    beside.at(13, 11) = automap_cell{2, 0, 3, 0, 0};
    drawn d(beside);
    EXPECT_NE(d.at(88, 85), white);
    EXPECT_EQ(d.at(85, 88), white);
  }
  {
    // No passage: the four connectors' walls meet in the corner instead.
    automap_grid walls = one_room();
    walls.at(12, 11).value = automap_wall_closed;
    walls.at(11, 12).value = automap_wall_closed;
    drawn d(walls);
    EXPECT_EQ(d.at(88, 86), white);
    EXPECT_EQ(d.at(86, 88), white);
    EXPECT_NE(d.at(90, 88), white);
  }
}

TEST(automap_image, RoadsAndPaths) {
  automap_grid g = one_room(2, 1, automap_flag_road);
  g.at(13, 11) = automap_cell{2, automap_flag_road, 2, 0, 0};
  {
    drawn d(g);
    // Closed by dark pixels at both centres, dark in the middle with light sides in between.
    for (int y = 80; y <= 82; y++) {
      EXPECT_EQ(d.at(81, y), dark_road) << y;
      EXPECT_EQ(d.at(94, y), dark_road) << y;
    }
    int dark = 0, light = 0;
    for (int y = 78; y <= 86; y++) {
      dark += d.at(88, y) == dark_road;
      light += d.at(88, y) == light_road;
    }
    EXPECT_EQ(dark, 1);
    EXPECT_EQ(light, 2);
  }
  {
    // A path (one room only on a path): dark dots with gaps, no light sides.
    automap_grid path = g;
    path.at(13, 11).flags = automap_flag_path;
    drawn d(path);
    int dark = 0;
    for (int x = 81; x <= 94; x++)
      for (int y = 79; y <= 85; y++) dark += d.at(x, y) == dark_road;
    EXPECT_GE(dark, 6);
    EXPECT_LE(dark, 14);
    EXPECT_EQ(d.pixels.count(light_road), 0);
  }
  {
    // A closed wall stops the road.
    automap_grid walled = g;
    walled.at(12, 11).value = automap_wall_closed;
    drawn d(walled);
    EXPECT_EQ(d.pixels.count(dark_road), 0);
  }
  {
    // A diagonal road through a corner with diagonal A joins north-east and south-west.
    automap_grid diagonal = walled_off_grid();
    diagonal.at(13, 11) = automap_cell{2, automap_flag_road, 1, 0, 0};
    diagonal.at(11, 13) = automap_cell{2, automap_flag_road, 2, 0, 0};
    diagonal.at(12, 12).value = 1 | (4 << 16);
    drawn d(diagonal);
    int dark = 0;
    for (int i = 1; i <= 14; i++)
      dark += d.at(95 - i, 81 + i) == dark_road || d.at(95 - i + 1, 81 + i) == dark_road;
    EXPECT_EQ(dark, 14);
    EXPECT_GT(d.pixels.count(light_road), 0);
  }
}

TEST(automap_image, RoomMarkers) {
  {
    drawn d(one_room(2, 1, automap_flag_star));
    // Points of the star on a circle of radius 5: at 0 degrees, then 135 degrees further.
    EXPECT_EQ(d.at(81, 76), black);
    EXPECT_EQ(d.at(77, 85), black);
    EXPECT_EQ(d.at(86, 81), black);
    EXPECT_EQ(d.at(85, 85), black);
  }
  {
    drawn d(one_room(2, 1, automap_flag_up | automap_flag_down));
    // Chevrons drawn twice, one pixel apart, pointing up at the top and down at the bottom.
    EXPECT_EQ(d.at(81, 76), black);
    EXPECT_EQ(d.at(81, 77), black);
    EXPECT_EQ(d.at(79, 78), black);
    EXPECT_EQ(d.at(83, 78), black);
    EXPECT_EQ(d.at(81, 86), black);
    EXPECT_EQ(d.at(81, 85), black);
    EXPECT_EQ(d.at(79, 84), black);
  }
}

TEST(automap_image, WobbleStaysWithinTwoPixels) {
  for (unsigned seed = 1; seed < 50; seed++) {
    srand(seed);
    int w = 3;
    for (int i = 0; i < 200; i++) {
      w = automap_wobble_step(w);
      ASSERT_GE(w, 0);
      ASSERT_LE(w, 6);
    }
  }
}

}  // namespace
