// The direction buttons: "dirs" on and off, the exits they light, and their places.
#include "panels/direction_buttons/direction_buttons_model.h"

#include <gtest/gtest.h>

#include <string>

#include "support/log_capture.h"

namespace {

// NW N NE W Out E SW S SE Up Down, as a string of lit (1) and dark (0).
std::string lit(const direction_buttons_model& model) {
  // Walks the indexes in model order and builds a string with one character per button.
  std::string out;
  for (int i = 0; i < direction_buttons_model::count; i++) out += model.highlighted(i) ? '1' : '0';
  return out;
}

TEST(direction_buttons_model, starts_disabled_with_out_lit) {
  // A fresh model is disabled with only Out (index 4) lit. spec gives each index its label and
  // command.
  direction_buttons_model model;
  EXPECT_FALSE(model.enabled());
  EXPECT_EQ(lit(model), "00001000000");
  EXPECT_STREQ(direction_buttons_model::spec(0).command, "nwest");
  EXPECT_STREQ(direction_buttons_model::spec(4).label, "Out");
  EXPECT_STREQ(direction_buttons_model::spec(10).command, "down");
}

TEST(direction_buttons_model, dirs_payloads) {
  struct dirs_case {
    const char* what;
    const char* data;
    bool enabled;
    const char* lit;
    bool warned;
  };
  // Mask = (c1 - 'A') * 32 + (c2 - 'A'): "AB" is north (1), "EA" up (128 = 4 * 32).
  const dirs_case cases[] = {
      {"on without exits", "on", true, "00001000000", false},
      {"on with north", "on AB", true, "01001000000", false},
      {"ON any case", "ON AB", true, "01001000000", false},
      {"north, east, south, west", "on CV", true, "01011101000", false},  // 1 + 4 + 16 + 64 = 2 * 32 + 21
      {"northwest and the diagonals", "on FK", true, "10101010100", false},  // 128 + 2 + 32 + 8 = 5 * 32 + 10
      {"up and down", "on YA", true, "00001000011", false},  // 768 = 24 * 32
      {"off", "off AB", false, "01001000000", false},
      {"bad word still applies the exits", "maybe AB", false, "01001000000", true},
      {"empty", "", false, "00001000000", true},
  };
  // "off AB" disables yet still lights north. An unknown word warns, leaves the model disabled and
  // still applies the exits. An empty payload warns and lights only Out.
  for (const dirs_case& c : cases) {
    direction_buttons_model model;
    // debug_level is set before each row's log_capture, so the warning can be seen.
    debug_level = 3;
    log_capture log;
    model.apply_dirs(c.data);
    EXPECT_EQ(model.enabled(), c.enabled) << c.what;
    EXPECT_EQ(lit(model), c.lit) << c.what;
    EXPECT_EQ(log.contains("bad dirs string"), c.warned) << c.what;
  }
}

TEST(direction_buttons_model, every_exit_bit) {
  // Masks in index order, with Out 0 and skipped. For 128 the payload is "on EA", since 'A' + 128
  // / 32 is 'E' and 'A' + 128 % 32 is 'A'.
  const int bits[] = {128, 1, 2, 64, 0, 4, 32, 16, 8, 256, 512};
  for (int i = 0; i < direction_buttons_model::count; i++) {
    if (!bits[i]) continue;
    // Eight bytes with a zero at index 5, so apply_dirs reads a terminated five-character payload.
    char data[8] = {'o', 'n', ' ', (char)('A' + bits[i] / 32), (char)('A' + bits[i] % 32), 0};
    direction_buttons_model model;
    model.apply_dirs(data);
    std::string want = "00001000000";
    want[i] = '1';
    EXPECT_EQ(lit(model), want) << "bit " << bits[i];
  }
}

TEST(direction_buttons_model, changes_reported) {
  direction_buttons_model model;
  // apply_dirs returns true only when enabled or lights change; repeating "on AB" returns false.
  EXPECT_TRUE(model.apply_dirs("on AB"));
  EXPECT_FALSE(model.apply_dirs("on AB"));
  EXPECT_TRUE(model.apply_dirs("on AC"));
  EXPECT_TRUE(model.apply_dirs("off"));
}

TEST(direction_buttons_model, places) {
  // From (10, 2): 31-pixel squares 33 apart (x 10, 43, 76; rows at y 35, 68, 101), with Down and
  // Up 48 wide in the top row at x 10 and 59.
  std::vector<button_place> places = direction_buttons_model::layout(10, 2);
  ASSERT_EQ(places.size(), 11u);
  struct place_case {
    int index;
    int x, y, w, h;
  };
  const place_case cases[] = {
      {0, 10, 35, 31, 31},  {1, 43, 35, 31, 31},  {2, 76, 35, 31, 31},  {4, 43, 68, 31, 31},
      {8, 76, 101, 31, 31}, {9, 59, 2, 48, 31},   {10, 10, 2, 48, 31},
  };
  for (const place_case& c : cases) {
    const button_place* found = nullptr;
    // Looked up by index, not position, so the test does not depend on the order of places.
    for (const button_place& p : places)
      if (p.index == c.index) found = &p;
    ASSERT_NE(found, nullptr) << c.index;
    EXPECT_EQ(found->x, c.x) << c.index;
    EXPECT_EQ(found->y, c.y) << c.index;
    EXPECT_EQ(found->width, c.w) << c.index;
    EXPECT_EQ(found->height, c.h) << c.index;
  }
}

}  // namespace
