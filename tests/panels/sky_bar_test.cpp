// The sky bar's picture at a few minutes of the day, its stars and its tooltips.
#include "panels/status_bar/sky_bar_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>

#include "status_test_support.h"
#include "util/random.h"

namespace {

using status_test::canvas;

// Canvas size for every test; the first and last columns form the bar's edge.
const int W = 200, H = 19;

struct sky_fixture {
  // The canvas starts as 9,9,9, and the seed is set before the model is made so star places and
  // colours repeat every run.
  sky_fixture() : c(W, H, quor_rgb(9, 9, 9)) {
    random.random_seed(12345);
    model = std::make_unique<sky_bar_model>(random);
  }
  void paint(bool outdoors, bool visible, bool overcast, int minute) {
    model->update(outdoors, visible, overcast, 0, minute);
    model->paint(c.view);
  }
  // The most common colour of column x (the sky behind the odd star).
  quor_rgb column_colour(int x) const {
    // Counts each colour in the column and returns the most frequent; on a tie std::max_element
    // keeps the first, the smallest in map order.
    std::map<std::tuple<int, int, int>, int> seen;
    for (int y = 0; y < H; y++) {
      quor_rgb p = c.at(x, y);
      seen[{p.red, p.green, p.blue}]++;
    }
    auto best = std::max_element(seen.begin(), seen.end(),
                                 [](const auto& a, const auto& b) { return a.second < b.second; });
    return quor_rgb(std::get<0>(best->first), std::get<1>(best->first), std::get<2>(best->first));
  }
  quor_random random;
  std::unique_ptr<sky_bar_model> model;
  canvas c;
};

TEST(sky_bar, NoonIsFullDaylightWithTheSun) {
  sky_fixture f;
  f.paint(true, true, false, 720);
  const quor_rgb day(85, 170, 255);
  // 0.425 of the width: the sun's centre, white inside a yellow rim of radius 19 / 5 + 1 = 4.
  EXPECT_EQ(f.c.at(85, 9), color_white);
  EXPECT_EQ(f.c.at(85 - 4, 9), color_yellow);
  EXPECT_EQ(f.c.at(85 - 5, 9), day);
  // No star is brighter than the daylight: everything else is sky.
  int sky = f.c.count(day);
  int sun = f.c.count(color_white) + f.c.count(color_yellow);
  // Every one of the 200 * 19 pixels is sky or sun, the white edge columns at 0 and W - 1
  // included.
  EXPECT_EQ(sky + sun, W * H);
  EXPECT_EQ(f.c.at(0, 5), color_white);
  EXPECT_EQ(f.c.at(W - 1, 5), color_white);
}

TEST(sky_bar, MidnightIsBlackWithStarsAndTheMoon) {
  sky_fixture f;
  f.paint(true, true, false, 0);
  EXPECT_EQ(f.c.at(85, 9), color_white);
  EXPECT_EQ(f.c.at(85 - 4, 9), color_grey192);
  int stars = 0;
  for (int y = 0; y < H; y++)
    for (int x = 1; x < W - 1; x++) {
      quor_rgb p = f.c.at(x, y);
      // Pixels within squared distance 20 of (85, 9) count as moon and are skipped; any other
      // pixel that is not black is a star and must reach 144 in its brightest channel.
      bool moon = (x - 85) * (x - 85) + (y - 9) * (y - 9) <= 4 * 5;
      if (!moon && p != color_black) {
        stars++;
        EXPECT_GE(std::max({p.red, p.green, p.blue}), 144) << x << "," << y;
      }
    }
  // A quarter of the 200 stars fall on the visible part of the strip.
  EXPECT_GT(stars, 20);
  EXPECT_LT(stars, 100);
}

TEST(sky_bar, DawnGlowsOnTheLeft) {
  sky_fixture f;
  f.paint(true, true, false, 400);
  // Daylight 255 * 40 / 75 = 136; the glow t = 70 * 510 / 150 = 238.
  const quor_rgb sky(45, 90, 136);
  // Columns 100 and W - 5 show plain sky; column 1's most common colour is the reddish glow.
  EXPECT_EQ(f.column_colour(100), sky);
  quor_rgb glow = f.column_colour(1);
  EXPECT_GT(glow.red, 200);
  EXPECT_GE(glow.green, 90);
  EXPECT_EQ(f.column_colour(W - 5), sky);
}

TEST(sky_bar, DuskGlowsOnTheRight) {
  sky_fixture f;
  f.paint(true, true, false, 1150);
  // Daylight 255 * 50 / 75 = 170; the glow t = 80 * 510 / 180 = 226.
  const quor_rgb sky(56, 113, 170);
  EXPECT_EQ(f.column_colour(10), sky);
  EXPECT_GT(f.column_colour(W - 2).red, 180);
}

TEST(sky_bar, HiddenSkyIsBlackWithGreyEdges) {
  // Hidden sky ignores the minute, even -5 and INT_MAX: 2 * 19 grey edge pixels and black between.
  for (int minute : {0, 400, 720, 1150, -5, INT_MAX}) {
    sky_fixture f;
    f.paint(true, false, false, minute);
    const quor_rgb edge(160, 160, 160);
    EXPECT_EQ(f.c.count(edge), 2 * H) << minute;
    EXPECT_EQ(f.c.count(color_black), (W - 2) * H) << minute;
  }
}

TEST(sky_bar, OvercastDimsSkySunAndStars) {
  sky_fixture noon;
  noon.paint(true, true, true, 720);
  // Overcast noon: daylight 85, 170, 255 falls to 69, 138, 208, the sun's centre to 224 and its
  // rim to 208.
  EXPECT_EQ(noon.column_colour(20), quor_rgb(69, 138, 208));
  EXPECT_EQ(noon.c.at(85, 9), quor_rgb(224, 224, 224));
  EXPECT_EQ(noon.c.at(85 - 4, 9), quor_rgb(208, 208, 208));

  // Indoors with the sky in view dims the same way; stars at half their light.
  sky_fixture night;
  // Indoors with the sky visible at midnight: moon centre 192, rim 128, and no star channel above
  // 127.
  night.paint(false, true, false, 0);
  EXPECT_EQ(night.c.at(85, 9), color_grey192);
  EXPECT_EQ(night.c.at(85 - 4, 9), color_grey128);
  int stars = 0;
  for (int y = 0; y < H; y++)
    for (int x = 1; x < W - 1; x++) {
      quor_rgb p = night.c.at(x, y);
      bool moon = (x - 85) * (x - 85) + (y - 9) * (y - 9) <= 4 * 5;
      if (moon || p == color_black) continue;
      stars++;
      EXPECT_LE(std::max({p.red, p.green, p.blue}), 127) << x << "," << y;
    }
  EXPECT_GT(stars, 20);
}

TEST(sky_bar, StarsAreBluishOrReddish) {
  sky_fixture f;
  int bluish = 0;
  for (const sky_bar_model::star& s : f.model->stars) {
    EXPECT_GE(s.x, 0.0f);
    EXPECT_LT(s.x, 1.0f);
    EXPECT_GE(s.y, 0.0f);
    EXPECT_LT(s.y, 1.0f);
    // Each star's colour must be bluish (blue 192 to 255, green not above blue, red not above
    // green) or the reddish mirror; with the fixed seed between 120 and 180 are bluish.
    bool blue_star = s.blue >= 192 && s.blue <= 255 && s.green <= s.blue && s.red <= s.green;
    bool red_star = s.red >= 192 && s.red <= 255 && s.green <= s.red && s.blue <= s.green;
    EXPECT_TRUE(blue_star || red_star) << s.red << "," << s.green << "," << s.blue;
    bluish += blue_star;
  }
  EXPECT_GT(bluish, 120);
  EXPECT_LT(bluish, 180);
}

TEST(sky_bar, TheDayScrollsByOneStripPerDay) {
  // The strip moves right by two bar widths a day: the sun crosses the bar from left to right.
  int previous = -1;
  for (int minute : {500, 600, 720, 840, 950}) {
    sky_fixture f;
    f.paint(true, true, false, minute);
    // The search starts at column 1 to skip the white edge; the sun's column must grow with each
    // later minute.
    int sun = f.c.find_in_row(9, 1, color_white);
    ASSERT_GE(sun, 0) << minute;
    EXPECT_GT(sun, previous) << minute;
    previous = sun;
  }
}

TEST(sky_bar, ExtremeMinutesDrawOnlyTheEdges) {
  // Minutes far outside one day still draw the white edge at opposite corners.
  for (int minute : {INT_MAX, INT_MIN, 100000, -100000}) {
    sky_fixture f;
    f.paint(true, true, false, minute);
    EXPECT_EQ(f.c.at(0, 0), color_white) << minute;
    EXPECT_EQ(f.c.at(W - 1, H - 1), color_white) << minute;
  }
}

TEST(sky_bar, Tooltips) {
  struct tip_case {
    bool outdoors, visible, overcast;
    const char* expected;
  };
  const tip_case cases[] = {
      {true, false, true, "You can't see the sky from here."},
      {false, false, false, "You can't see the sky from here."},
      {true, true, true, "It is cloudy and overcast."},
      {true, true, false, "The sky is clear."},
      {false, true, true, "You can see the overcast sky from here."},
      {false, true, false, "You can see the clear sky from here."},
  };
  sky_fixture f;
  for (const tip_case& tc : cases) {
    // The tooltip follows visibility first: not visible gives the same text whatever outdoors and
    // overcast say.
    f.model->update(tc.outdoors, tc.visible, tc.overcast, 7, 100);
    EXPECT_STREQ(f.model->tooltip(), tc.expected);
  }
}

}  // namespace
