// The renderer's state: slides, bumps, the square effect, the queue of waiting maps, the arrows'
// hit areas and what it paints. Cell size 7: the window is 129 pixels square, centre (64, 64).
#include <gtest/gtest.h>

#include <string>

#include "panels/automap_fixtures.h"
#include "panels/automap/quor_automap_renderer.h"
#include "support/log_capture.h"

namespace {

struct connected_renderer : quor_automap_renderer {
  explicit connected_renderer(int s = 7) : quor_automap_renderer(s) { set_connected(true); }
};

void send(quor_automap_renderer& r, const std::string& payload) { r.map_payload(payload.data(), (int)payload.size()); }

// Steps until nothing moves; the number of steps that changed the picture.
int run_out(quor_automap_renderer& r, int random4 = 0) {
  int steps = 0;
  for (int i = 0; i < 1000 && r.animation_step(random4); i++) steps++;
  return steps;
}

// A map whose centre room has the given terrain: tells the replayed maps apart.
std::string map_with_centre(char slide, int terrain) {
  automap_grid g = walled_off_grid();
  g.at(11, 11) = automap_cell{terrain, 0, 1, 0, 0};
  return payload_for(slide, g);
}

TEST(automap_renderer, SlideCodesSetTheOffset) {
  struct row {
    char code;
    int x, y;
  };
  const row rows[] = {{'A', 0, 14},  {'B', -14, 0},  {'C', 0, -14}, {'D', 14, 0}, {'E', -14, 14},
                      {'F', -14, -14}, {'G', 14, -14}, {'H', 14, 14}, {'Z', 0, 0}};
  for (const row& w : rows) {
    connected_renderer r;
    send(r, std::string(1, w.code));
    EXPECT_EQ(r.get_slide_x(), w.x) << w.code;
    EXPECT_EQ(r.get_slide_y(), w.y) << w.code;
  }
}

TEST(automap_renderer, SlideTiming) {
  struct row {
    int cell, random4, steps;
  };
  // Each step moves (s + random) / 4 pixels, at least 1; a slide is two cells.
  const row rows[] = {{7, 0, 14}, {7, 3, 7}, {5, 0, 10}, {15, 0, 10}, {15, 1, 8}};
  for (const row& w : rows) {
    connected_renderer r(w.cell);
    send(r, "A");
    EXPECT_TRUE(r.is_animating());
    EXPECT_EQ(run_out(r, w.random4), w.steps) << w.cell << " " << w.random4;
    EXPECT_FALSE(r.is_animating());
    EXPECT_EQ(r.get_slide_y(), 0);
  }
}

TEST(automap_renderer, MapsDuringASlideWaitAndReplayFaster) {
  connected_renderer r;
  send(r, map_with_centre('A', 1));
  for (int t : {2, 3, 4}) send(r, map_with_centre('B', t));
  EXPECT_EQ(r.queued(), 3u);
  EXPECT_EQ(r.get_grid().at(11, 11).terrain, 1);
  // The first slide: 14 steps, the last of which replays the next map (two still waiting).
  int steps = 0;
  while (r.get_grid().at(11, 11).terrain == 1 && steps < 100) r.animation_step(0), steps++;
  EXPECT_EQ(steps, 14);
  EXPECT_EQ(r.get_grid().at(11, 11).terrain, 2);
  EXPECT_EQ(r.get_speed(), 1);
  EXPECT_EQ(r.get_slide_x(), -14);
  // Faster now: 2 pixels a step.
  steps = 0;
  while (r.get_grid().at(11, 11).terrain == 2 && steps < 100) r.animation_step(0), steps++;
  EXPECT_EQ(steps, 7);
  EXPECT_EQ(r.queued(), 1u);
  run_out(r);
  EXPECT_EQ(r.get_grid().at(11, 11).terrain, 4);
  EXPECT_EQ(r.get_speed(), 0);
}

TEST(automap_renderer, QueueKeepsTheNewestMaps) {
  connected_renderer r;
  log_capture log;
  debug_level = 3;
  send(r, map_with_centre('A', 1));
  for (int t = 2; t <= 40; t++) send(r, map_with_centre('A', t));
  EXPECT_EQ(r.queued(), (size_t)quor_automap_renderer::max_queued);
  EXPECT_TRUE(log.contains("dropping the oldest")) << log.text();
  // The first map replayed after the slide is the oldest one kept.
  while (r.get_grid().at(11, 11).terrain == 1 && r.animation_step(0)) {
  }
  EXPECT_EQ(r.get_grid().at(11, 11).terrain, 40 - quor_automap_renderer::max_queued + 1);
  run_out(r);
  EXPECT_EQ(r.get_grid().at(11, 11).terrain, 40);
}

TEST(automap_renderer, OversizedQueuedPayloadIsCut) {
  connected_renderer r;
  send(r, "A");
  log_capture log;
  debug_level = 3;
  std::string big = map_with_centre('B', 5) + std::string(9000, 'x');
  send(r, big);
  EXPECT_TRUE(log.contains("queue_socket_data() - automap too big, got len " + std::to_string(big.size()) + ".\n"))
      << log.text();
  run_out(r);
  EXPECT_EQ(r.get_grid().at(11, 11).terrain, 5);
}

TEST(automap_renderer, Walkfail) {
  struct row {
    const char* payload;
    bool bumps;
    int x, y;
  };
  // Two thirds of a cell toward the wall (7 * 2 / 3 = 4), then back.
  const row rows[] = {{"0", true, 0, -4},  {"1", true, 4, 0},   {"2", true, 0, 4},  {"3", true, -4, 0},
                      {"4", true, 4, -4},  {"5", true, 4, 4},   {"6", true, -4, 4}, {"7", true, -4, -4},
                      {"8", false, 0, 0},  {"-1", false, 0, 0}, {"north", false, 0, 0}, {"", false, 0, 0}};
  for (const row& w : rows) {
    connected_renderer r;
    EXPECT_EQ(r.walkfail(w.payload), w.bumps) << w.payload;
    EXPECT_EQ(r.get_slide_x(), w.x) << w.payload;
    EXPECT_EQ(r.get_slide_y(), w.y) << w.payload;
    if (w.bumps) {
      EXPECT_EQ(run_out(r), 4) << w.payload;
    }
  }
  // During a slide the bump is dropped.
  connected_renderer r;
  send(r, "A");
  EXPECT_FALSE(r.walkfail("2"));
  EXPECT_EQ(r.get_slide_y(), 14);
}

TEST(automap_renderer, SquareEffects) {
  connected_renderer grow;
  send(grow, "@\nA");  // no slide; last byte "A" grows the square
  EXPECT_EQ(grow.get_effect_step(), 1);
  for (int expected = 2; expected <= 9; expected++) {
    grow.animation_step(0);
    EXPECT_EQ(grow.get_effect_step(), expected);
  }
  grow.animation_step(0);
  EXPECT_EQ(grow.get_effect_step(), 0);

  connected_renderer shrink;
  send(shrink, "@\nB");
  EXPECT_EQ(shrink.get_effect_step(), 9);
  EXPECT_EQ(run_out(shrink), 9);
  EXPECT_EQ(shrink.get_effect_step(), 0);
}

TEST(automap_renderer, ArrowHitAreas) {
  quor_automap_renderer r(7);
  using R = quor_automap_renderer;
  struct row {
    int x, y, direction;
    const char* word;
  };
  const row rows[] = {
      {64, 64, R::dir_none, nullptr},       {72, 72, R::dir_none, nullptr},   {56, 56, R::dir_none, nullptr},
      {64, 10, R::dir_north, "north"},      {64, 120, R::dir_south, "south"}, {120, 64, R::dir_east, "east"},
      {10, 64, R::dir_west, "west"},        {20, 20, R::dir_northwest, "northwest"},
      {100, 28, R::dir_northeast, "northeast"}, {28, 100, R::dir_southwest, "southwest"},
      {100, 100, R::dir_southeast, "southeast"}, {120, 120, R::dir_down, "down"}, {128, 128, R::dir_down, "down"},
      {120, 8, R::dir_up, "up"},            {108, 20, R::dir_up, "up"},
      // Just left of the corner regions the compass rules again.
      {107, 120, R::dir_southeast, "southeast"},
  };
  for (const row& w : rows) {
    EXPECT_EQ(r.direction_at(w.x, w.y), w.direction) << w.x << "," << w.y;
    const char* word = r.click(w.x, w.y);
    EXPECT_STREQ(word ? word : "", w.word ? w.word : "") << w.x << "," << w.y;
  }
}

TEST(automap_renderer, PointerShowsArrowsAndTracksTheHover) {
  connected_renderer r;
  EXPECT_TRUE(r.pointer_at(64, 10, true));
  EXPECT_TRUE(r.arrows());
  EXPECT_EQ(r.hovered(), quor_automap_renderer::dir_north);
  EXPECT_FALSE(r.pointer_at(65, 10, true));
  EXPECT_TRUE(r.pointer_at(120, 64, true));
  EXPECT_TRUE(r.pointer_at(120, 64, false));
  EXPECT_FALSE(r.arrows());
}

TEST(automap_renderer, CellSizeSteps) {
  quor_automap_renderer r(10);
  EXPECT_EQ(r.cell_size(), 11);
  r.set_cell_size(3);
  EXPECT_EQ(r.cell_size(), 5);
  r.set_cell_size(1000000);
  EXPECT_LE(r.view_size(), 18 * 101 + 3);
}

TEST(automap_renderer, Paint) {
  const int w = 129;
  {
    // Not connected: black, whatever arrived.
    quor_automap_renderer r(7);
    send(r, map_with_centre('@', 2));
    pixel_buffer b(w, w);
    r.paint(b.view, nullptr);
    EXPECT_EQ(b.count(color_black), w * w);
  }
  connected_renderer r;
  send(r, map_with_centre('@', 2));
  pixel_buffer b(w, w);
  r.paint(b.view, nullptr);
  // The room under the diamond; the diamond in a colour against brown (all channels below 176).
  EXPECT_EQ(b.at(64, 64), pixel_of(r.map_image(), 81, 81));
  EXPECT_NE(b.at(64, 64), color_black);
  EXPECT_EQ(b.at(64, 61), color_white);
  EXPECT_EQ(b.at(67, 64), color_white);
  EXPECT_EQ(b.at(64, 62), color_white);
  // The map image's centre room lies under the window's centre: pixel (81, 81) of the image.
  EXPECT_EQ(b.at(64 + 5, 64 + 5), pixel_of(r.map_image(), 81 + 5, 81 + 5));

  // Arrows: an exit's arrow filled green, the others dark; hovered exits brighter.
  r.set_exits(1);  // north
  r.pointer_at(64, 10, true);
  r.paint(b.view, nullptr);
  int n_x = 64, n_y = 64 - w * 41 / 100, u = (w * 20 / 250) / 4;
  EXPECT_EQ(b.at(n_x, n_y + u), quor_rgb(64, 160, 64)) << describe(b.at(n_x, n_y + u));
  int s_y = 64 + w * 41 / 100;
  EXPECT_EQ(b.at(n_x, s_y - u), quor_rgb(32, 32, 32)) << describe(b.at(n_x, s_y - u));
  r.pointer_at(10, 64, true);
  r.paint(b.view, nullptr);
  EXPECT_EQ(b.at(n_x, n_y + u), quor_rgb(32, 64, 32));
  EXPECT_EQ(b.at(10, 64), quor_rgb(64, 32, 32)) << describe(b.at(10, 64));

  // A slide moves the picture; every offset stays inside the window.
  send(r, map_with_centre('F', 2));
  pixel_buffer slid(w, w);
  r.paint(slid.view, nullptr);
  EXPECT_EQ(slid.at(64 + 5 + 14, 64 + 5 + 14), pixel_of(r.map_image(), 81 + 5, 81 + 5));

  // The growing square instead of the map.
  connected_renderer e;
  send(e, "@\nA");
  e.animation_step(0);  // step 2: half-side 14
  pixel_buffer sq(w, w);
  e.paint(sq.view, nullptr);
  EXPECT_EQ(sq.at(64 - 14, 64), color_white);
  EXPECT_EQ(sq.at(64 - 12, 64), color_white);
  EXPECT_EQ(sq.at(64 - 11, 64), color_black);
  EXPECT_EQ(sq.at(64, 64), color_black);
}

TEST(automap_renderer, ResetClearsEverything) {
  connected_renderer r;
  send(r, map_with_centre('A', 3));
  send(r, map_with_centre('A', 4));
  r.reset();
  EXPECT_EQ(r.queued(), 0u);
  EXPECT_FALSE(r.animation_in_progress());
  EXPECT_EQ(r.get_grid().at(11, 11).seed, 0);
}

}  // namespace
