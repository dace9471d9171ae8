#include <gtest/gtest.h>

#include <string>

#include "panels/automap/automap_cells.h"
#include "panels/automap_fixtures.h"
#include "support/log_capture.h"

namespace {

bool same_grid(const automap_grid& a, const automap_grid& b, std::string* where) {
  for (int y = 0; y < automap_grid::size; y++)
    for (int x = 0; x < automap_grid::size; x++) {
      const automap_cell &p = a.at(x, y), &q = b.at(x, y);
      if (p.terrain != q.terrain || p.flags != q.flags || p.seed != q.seed || p.extra != q.extra ||
          p.value != q.value) {
        *where = std::to_string(x) + "," + std::to_string(y);
        return false;
      }
    }
  return true;
}

automap_grid sample_grid() {
  automap_grid g = walled_off_grid();
  g.at(11, 11) = automap_cell{3, automap_flag_road | automap_flag_star, 17, 5, 0};
  g.at(13, 11) = automap_cell{15, automap_flag_path, 99, 0, 0};
  g.at(1, 1) = automap_cell{34, 0, 191, 63, 0};
  g.at(21, 21) = automap_cell{1, automap_flag_down, 1, 0, 0};
  g.at(12, 11).value = automap_wall_green;  // east-west connector
  g.at(11, 10).value = automap_wall_closed;  // north-south connector
  g.at(22, 21).value = automap_wall_open;
  g.at(12, 12).value = 2 | (4 << 16);  // corner: diagonal A with a green mark, no B
  return g;
}

TEST(automap_payload, WholeGridComesBackAsSent) {
  automap_grid sent = sample_grid();
  std::string payload = payload_for('B', sent, 'A');
  automap_grid got;
  log_capture log;
  debug_level = 3;
  automap_payload_result r = parse_automap_payload(payload.data(), (int)payload.size(), got);
  std::string where;
  EXPECT_TRUE(same_grid(sent, got, &where)) << where;
  EXPECT_EQ(r.slide_code, 'B');
  EXPECT_EQ(r.effect_code, 1);
  EXPECT_FALSE(log.contains("bogus")) << log.text();
}

TEST(automap_payload, OnlyTheSlideByteClearsEverything) {
  automap_grid g = sample_grid();
  automap_payload_result r = parse_automap_payload("A", 1, g);
  std::string where;
  EXPECT_TRUE(same_grid(g, automap_grid(), &where)) << where;
  EXPECT_EQ(r.slide_code, 'A');
  // The slide byte is not also the effect byte.
  EXPECT_EQ(r.effect_code, 0);
}

TEST(automap_payload, EmptyPayloadIsAClearedMapWithoutSlide) {
  automap_grid g = sample_grid();
  automap_payload_result r = parse_automap_payload("", 0, g);
  std::string where;
  EXPECT_TRUE(same_grid(g, automap_grid(), &where)) << where;
  EXPECT_EQ(r.slide_code, 0);
  r = parse_automap_payload(nullptr, 5, g);
  EXPECT_EQ(r.slide_code, 0);
}

TEST(automap_payload, SlideCodesOutsideAToHAreNoSlide) {
  automap_grid g;
  for (const char* p : {"I", "@", "a", "\n"}) EXPECT_EQ(parse_automap_payload(p, 1, g).slide_code, 0) << p;
  EXPECT_EQ(parse_automap_payload("H", 1, g).slide_code, 'H');
}

TEST(automap_payload, TwelfthRoomGroupIsLoggedAndIgnored) {
  automap_grid sent = sample_grid();
  std::string payload = payload_for('A', sent);
  // The first room line gets a twelfth group "ZZZZ".
  size_t rooms = 0;
  int newlines = 0;
  while (newlines < 12 + 11 + 12 + 12) newlines += payload[rooms++] == '\n';
  size_t end_of_first_room_line = payload.find('\n', rooms);
  payload.insert(end_of_first_room_line, "ZZZZ");
  automap_grid got;
  log_capture log;
  debug_level = 3;
  parse_automap_payload(payload.data(), (int)payload.size(), got);
  EXPECT_TRUE(log.contains("bogus char '90' found in section 3.")) << log.text();
  std::string where;
  EXPECT_TRUE(same_grid(sent, got, &where)) << where;
}

TEST(automap_payload, BlankLinesBetweenSectionsDoNotShiftRows) {
  automap_grid sent = sample_grid();
  std::string payload = payload_for('C', sent);
  // Extra empty lines after the first section and in the middle of the rooms.
  size_t at = 0;
  for (int i = 0; i < 12; i++) at = payload.find('\n', at) + 1;
  payload.insert(at, "\n\n\n");
  size_t late = payload.size() - 20;
  late = payload.find('\n', late - 60) + 1;
  payload.insert(late, "\n");
  automap_grid got;
  parse_automap_payload(payload.data(), (int)payload.size(), got);
  std::string where;
  EXPECT_TRUE(same_grid(sent, got, &where)) << where;
}

TEST(automap_payload, ShortAndCutLines) {
  struct row {
    const char* name;
    std::string payload;
    const char* logged;  // null: nothing logged
    int x, y, value;     // one cell to check
  };
  const row rows[] = {
      // A line that ends early keeps the rest of its row cleared, and is no error.
      {"short line", "AD\nDDD\n", nullptr, 1, 2, 4},
      {"short line rest", "AD\nDDD\n", nullptr, 3, 0, 0},
      // The payload ends in the middle of a line: logged with code 0.
      {"payload ends", "ADD", "bogus char '0' found in section 1.", 3, 0, 4},
      // A line of twelve connectors in section 1: the twelfth is bogus and skipped.
      {"long line", "ADDDDDDDDDDDZ\nB\n", "bogus char '90' found in section 1.", 1, 2, 2},
      // Out-of-range characters are stored as computed.
      {"out of range", "A\x7f\n", nullptr, 1, 0, 0x7f - 64},
      {"high byte", "A\xff\n", nullptr, 1, 0, 0xff - 64},
      {"below at-sign", "A!\n", nullptr, 1, 0, '!' - 64},
  };
  for (const row& r : rows) {
    automap_grid got;
    log_capture log;
    debug_level = 3;
    parse_automap_payload(r.payload.data(), (int)r.payload.size(), got);
    EXPECT_EQ(got.at(r.x, r.y).value, r.value) << r.name;
    if (r.logged)
      EXPECT_TRUE(log.contains(r.logged)) << r.name << ": " << log.text();
    else
      EXPECT_FALSE(log.contains("bogus")) << r.name << ": " << log.text();
  }
}

TEST(automap_payload, BlankLinesNeverCountAsRows) {
  // The first row is empty; every newline after it is skipped, so the next line is row 2.
  std::string payload = "A" + std::string(23, '\n') + "\xc5\n\n\x7f\n";
  automap_grid got;
  parse_automap_payload(payload.data(), (int)payload.size(), got);
  EXPECT_EQ(got.at(1, 0).value, 0);
  EXPECT_EQ(got.at(1, 2).value, 0xc5 - 64);
  EXPECT_EQ(got.at(1, 4).value, 0x7f - 64);
}

TEST(automap_payload, CornerCharactersKeepTheirLowSixBits) {
  automap_grid sent = walled_off_grid();
  sent.at(4, 6).value = 63 | (1 << 16);
  std::string payload = payload_for('A', sent);
  // Replace the two corner characters by bytes with high bits set and the same low six bits.
  size_t at = 0;
  for (int i = 0; i < 12 + 11 + 3; i++) at = payload.find('\n', at) + 1;
  ASSERT_EQ(payload[at + 2], (char)(64 + 63));
  payload[at + 2] = (char)0xff;
  for (int i = 0; i < 12; i++) at = payload.find('\n', at) + 1;
  ASSERT_EQ(payload[at + 2], (char)(64 + 1));
  payload[at + 2] = (char)0xc1;
  automap_grid got;
  parse_automap_payload(payload.data(), (int)payload.size(), got);
  EXPECT_EQ(got.at(4, 6).value, 63 | (1 << 16));
}

TEST(automap_payload, TerrainPalette) {
  struct row {
    int t;
    quor_rgb base, dark, light;
  };
  const row rows[] = {
      {2, {128, 90, 34}, {108, 76, 28}, {153, 108, 40}},
      {3, {0, 255, 0}, {0, 216, 0}, {0, 255, 0}},
      {9, {240, 240, 32}, {204, 204, 27}, {255, 255, 38}},
      {19, {0, 240, 240}, {0, 192, 240}, {128, 255, 255}},
      {24, {216, 216, 216}, {192, 255, 255}, {216, 255, 255}},
      {25, {255, 32, 0}, {224, 0, 0}, {255, 160, 0}},
      {34, {0, 96, 0}, {0, 81, 0}, {0, 115, 0}},
      {0, {64, 64, 64}, {54, 54, 54}, {76, 76, 76}},
      {35, {64, 64, 64}, {54, 54, 54}, {76, 76, 76}},
      {-7, {64, 64, 64}, {54, 54, 54}, {76, 76, 76}},
  };
  for (const row& r : rows) {
    terrain_colors c = terrain_palette(r.t);
    EXPECT_EQ(c.base, r.base) << r.t;
    EXPECT_EQ(c.dark, r.dark) << r.t << " " << describe(c.dark);
    EXPECT_EQ(c.light, r.light) << r.t << " " << describe(c.light);
  }
}

}  // namespace
