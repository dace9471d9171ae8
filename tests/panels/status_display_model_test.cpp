// The status display's payloads: what each stores, and when the window draws, shows or hides.
#include "panels/status_display/status_display_model.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

status_settings settings(bool hp, bool exp, bool enemy) {
  status_settings s;
  s.hpbar_enable = hp;
  s.exp_display = exp;
  s.enemy_hpbar_enable = enemy;
  return s;
}

TEST(status_display_model, ResetLook) {
  status_display_model m;
  m.parse_hp("5 6 7 8 9 10");
  m.parse_enemyhp("50 a rat", settings(true, true, true));
  m.parse_xpp("10 20", settings(true, true, true));
  m.reset();
  EXPECT_EQ(m.hp, -1);
  EXPECT_EQ(m.hp_max, 1);
  EXPECT_EQ(m.mana, -1);
  EXPECT_EQ(m.mana_max, 1);
  EXPECT_EQ(m.move, -1);
  EXPECT_EQ(m.move_max, 1);
  EXPECT_EQ(m.enemy_percent, -1);
  EXPECT_STREQ(m.enemy_name.contents(), "(no enemy)");
  for (int v : m.experience) EXPECT_EQ(v, 0);
}

TEST(status_display_model, PartialHpStoresWithoutDrawing) {
  status_display_model m;
  EXPECT_FALSE(m.parse_hp("100 200").redraw);
  EXPECT_EQ(m.hp, 100);
  EXPECT_EQ(m.hp_max, 200);
  EXPECT_EQ(m.mana, -1);
  // The first two match what the short payload stored; the rest differ, so it draws.
  EXPECT_TRUE(m.parse_hp("100 200 30 40 50 60").redraw);
  EXPECT_EQ(m.move_max, 60);
  // Nothing changed: nothing to draw.
  EXPECT_FALSE(m.parse_hp("100 200 30 40 50 60").redraw);
  // Separators of every kind between the numbers; a changed last value draws.
  EXPECT_TRUE(m.parse_hp("\t100\n200  30 40\t50 61  ").redraw);
  EXPECT_EQ(m.move_max, 61);
}

TEST(status_display_model, HpNumbers) {
  struct hp_case {
    const char* data;
    int expected[6];
    bool redraw;
  };
  const std::string huge(10000, '9');
  const std::string huge_payload = huge + " -" + huge + " 1 2 3 4";
  const hp_case cases[] = {
      {"1 2 3 4 5 6", {1, 2, 3, 4, 5, 6}, true},
      {"-5 0 +7 -0 abc 12x", {-5, 0, 7, 0, 0, 12}, true},
      {huge_payload.c_str(), {INT_MAX, INT_MIN, 1, 2, 3, 4}, true},
      {"1 2 3 4 5 6 7 8", {1, 2, 3, 4, 5, 6}, true},
      {"", {-1, 1, -1, 1, -1, 1}, false},
      {"1 2 3 4 5", {1, 2, 3, 4, 5, 1}, false},
  };
  for (const hp_case& c : cases) {
    status_display_model m;
    status_outcome o = m.parse_hp(c.data);
    const int got[6] = {m.hp, m.hp_max, m.mana, m.mana_max, m.move, m.move_max};
    for (int i = 0; i < 6; i++) EXPECT_EQ(got[i], c.expected[i]) << std::string(c.data).substr(0, 40) << " field " << i;
    EXPECT_EQ(o.redraw, c.redraw) << std::string(c.data).substr(0, 40);
    EXPECT_EQ(o.shown, status_outcome::unchanged);
  }
}

TEST(status_display_model, EnemyUpdates) {
  struct step {
    const char* data;
    status_settings set;
    int percent;
    const char* name;
    bool redraw;
    status_outcome::visibility shown;
  };
  const status_settings all = settings(true, true, true);
  const status_settings none = settings(false, false, false);
  const status_settings exp_only = settings(false, true, false);
  // One sequence on one model: each step starts from what the previous left.
  const step steps[] = {
      // Only a number: stored, nothing else.
      {"40", all, 40, "(no enemy)", false, status_outcome::unchanged},
      // A three-word name is kept whole; a new name draws.
      {"40 the big wolf", all, 40, "the big wolf", true, status_outcome::show},
      // Same name, same percent: nothing to draw, still shown by the settings.
      {"40 the big wolf", all, 40, "the big wolf", false, status_outcome::show},
      // Same name, new percent: draws.
      {"35 the big wolf", all, 35, "the big wolf", true, status_outcome::show},
      // Blanks inside and after the name belong to it.
      {"35   the  big wolf  ", all, 35, "the  big wolf  ", true, status_outcome::show},
      // No bar switched on: hidden.
      {"30 a rat", none, 30, "a rat", true, status_outcome::hide},
      {"30 a rat", exp_only, 30, "a rat", false, status_outcome::show},
      // Not a number: 0.
      {"lots a rat", all, 0, "a rat", true, status_outcome::show},
      // Empty: no enemy, drawn when the enemy bar is on.
      {"", all, -1, "(no enemy)", true, status_outcome::unchanged},
  };
  status_display_model m;
  m.copy_show_flags(all);
  for (const step& s : steps) {
    status_outcome o = m.parse_enemyhp(s.data, s.set);
    EXPECT_EQ(m.enemy_percent, s.percent) << "'" << s.data << "'";
    EXPECT_STREQ(m.enemy_name.contents(), s.name) << "'" << s.data << "'";
    EXPECT_EQ(o.redraw, s.redraw) << "'" << s.data << "'";
    EXPECT_EQ(o.shown, s.shown) << "'" << s.data << "'";
  }
}

TEST(status_display_model, NoEnemyWithTheEnemyBarOffClearsTheFlag) {
  status_display_model m;
  m.copy_show_flags(settings(true, true, true));
  status_outcome o = m.parse_enemyhp("", settings(true, true, false));
  EXPECT_FALSE(o.redraw);
  EXPECT_FALSE(m.show_enemy);
  EXPECT_TRUE(m.show_bars);
  EXPECT_EQ(m.enemy_percent, -1);
}

TEST(status_display_model, LongNameKeepsItsFirst5999Bytes) {
  status_display_model m;
  std::string name(6000, 'n');
  name[0] = '\x01';
  name[1] = '\xff';
  m.parse_enemyhp(("12 " + name).c_str(), settings(true, true, true));
  EXPECT_EQ(m.enemy_name.length(), 5999);
  EXPECT_EQ(std::string(m.enemy_name.contents()), name.substr(0, 5999));
  // The same long name again compares equal by its kept part: nothing to draw.
  EXPECT_FALSE(m.parse_enemyhp(("12 " + name).c_str(), settings(true, true, true)).redraw);
}

TEST(status_display_model, ExperienceSortedLargestFirst) {
  struct xpp_case {
    const char* data;
    int expected[8];
  };
  const xpp_case cases[] = {
      {"300 900", {900, 300, 0, 0, 0, 0, 0, 0}},
      {"1 2 3 4 5 6 7 8 9 10", {8, 7, 6, 5, 4, 3, 2, 1}},
      {"-5 20", {20, 0, 0, 0, 0, 0, 0, -5}},
      {"", {0, 0, 0, 0, 0, 0, 0, 0}},
      {"x 1000 12y", {1000, 12, 0, 0, 0, 0, 0, 0}},
  };
  for (const xpp_case& c : cases) {
    status_display_model m;
    m.parse_xpp(c.data, settings(true, true, true));
    for (int i = 0; i < 8; i++) EXPECT_EQ(m.experience[i], c.expected[i]) << c.data << " slot " << i;
  }
}

TEST(status_display_model, ExperienceDrawsWhenASlotChanged) {
  status_display_model m;
  const status_settings on = settings(true, true, true);
  EXPECT_TRUE(m.parse_xpp("900 300", on).redraw);
  // Same values: nothing to draw.
  EXPECT_FALSE(m.parse_xpp("900 300", on).redraw);
  // Same values in another order differ slot by slot before the sort.
  EXPECT_TRUE(m.parse_xpp("300 900", on).redraw);
  EXPECT_EQ(m.experience[0], 900);
  // Changed while the experience bar is off: stored, not drawn.
  EXPECT_FALSE(m.parse_xpp("100", settings(true, false, true)).redraw);
  EXPECT_EQ(m.experience[0], 100);
  EXPECT_EQ(m.experience[1], 0);
}

}  // namespace
