// The status display's controller without the toolkit: a window in memory records what it is told.
#include "panels/status_display/status_display_controller.h"

#include <gtest/gtest.h>

#include <string>

#include "config/vconfig.h"
#include "net/tag_router.h"
#include "panels/panel_keys.h"

namespace {

class memory_window : public status_display_view {
 public:
  void set_visible(bool visible) override { shown = visible; }
  bool visible() const override { return shown; }
  void set_bounds(int x, int y, int width, int height) override { rect = {x, y, width, height}; }
  void relayout() override { relayouts++; }
  void schedule_redraw() override { redraws++; }
  void start_flash() override { flashes++; }

  bool shown = false;
  struct {
    int x, y, width, height;
  } rect{0, 0, 0, 0};
  int relayouts = 0;
  int redraws = 0;
  int flashes = 0;
};

class StatusDisplayController : public ::testing::Test {
 protected:
  void SetUp() override {
    config.setup_default_config("Tester");
    controller.set_view(&window);
    panel_context context{tags, services, config, keys};
    controller.attach(context);
  }
  void send(const char* name, const std::string& payload) { tags.route({name, payload.c_str(), (int)payload.size()}); }
  // Stores the three switches and tells the controller, as the frame does.
  void set_switches(bool points, bool enemy, bool experience) {
    config.set_hpbar_enable(points);
    config.set_enemy_hpbar_enable(enemy);
    config.set_exp_display(experience);
    controller.on_setting(setting_id::hpbar_enable, points);
  }

  VConfig config{std::string()};
  tag_router tags;
  panel_services services;
  panel_keys keys;
  memory_window window;
  status_display_controller controller;
};

TEST_F(StatusDisplayController, AsksForRowsByItsSwitches) {
  struct row {
    bool points, enemy, experience;
    int height;
  } rows[] = {
      {true, true, true, 42},    {true, true, false, 42},  {true, false, true, 21}, {false, true, true, 21},
      {true, false, false, 21},  {false, true, false, 21}, {false, false, true, 21}, {false, false, false, 0},
  };
  for (const row& r : rows) {
    set_switches(r.points, r.enemy, r.experience);
    layout_request wanted = controller.wanted();
    EXPECT_EQ(wanted.height, r.height) << r.points << r.enemy << r.experience;
    EXPECT_EQ(wanted.slot, r.height ? layout_slot::status_display : layout_slot::none);
  }
}

TEST_F(StatusDisplayController, ShowsWhilePlayingWithAnyBarOn) {
  // Not playing: a switch changes nothing shown, and the tags only keep their values.
  set_switches(true, true, true);
  EXPECT_FALSE(window.shown);
  send("hp", "60 120 20 80 75 100");
  EXPECT_FALSE(window.shown);
  EXPECT_EQ(controller.model().hp, 60);

  controller.on_connection(connection_event::playing);
  EXPECT_TRUE(window.shown);
  EXPECT_GT(window.relayouts, 0);
  // All three off hides it; one back on shows it, and the model draws only what is on.
  set_switches(false, false, false);
  EXPECT_FALSE(window.shown);
  set_switches(false, false, true);
  EXPECT_TRUE(window.shown);
  EXPECT_FALSE(controller.model().show_bars);
  EXPECT_TRUE(controller.model().show_experience);

  // The frame's place: taken, and the display shows there while playing.
  window.shown = false;
  controller.place(0, 300, 984, 21);
  EXPECT_TRUE(window.shown);
  EXPECT_EQ(window.rect.y, 300);
  EXPECT_EQ(window.rect.width, 984);

  // A named enemy with every bar off hides it; a drop hides it and forgets the values.
  set_switches(false, false, false);
  window.shown = true;
  send("enemyhp", "40 a grey wolf");
  EXPECT_FALSE(window.shown);
  controller.on_connection(connection_event::dropping);
  EXPECT_FALSE(window.shown);
  EXPECT_EQ(controller.model().hp, -1);
  // After a drop a place from the frame does not show it.
  controller.place(0, 300, 984, 21);
  EXPECT_FALSE(window.shown);
}

TEST_F(StatusDisplayController, FlashAndFontReachTheWindow) {
  EXPECT_STREQ(controller.name(), "main status display");
  controller.flash();
  EXPECT_EQ(window.flashes, 1);
  int relayouts = window.relayouts;
  controller.on_button_font();
  EXPECT_EQ(window.relayouts, relayouts + 1);
}

TEST_F(StatusDisplayController, CtrlKeysSwitchTheBars) {
  struct row {
    key_chord chord;
    const char* name;
    setting_id setting;
    int before, after;
  } rows[] = {
      {{'P', false}, "status_display.points", setting_id::hpbar_enable, 0, 1},
      // Shift makes no difference to Ctrl+P.
      {{'P', true}, "status_display.points", setting_id::hpbar_enable, 1, 0},
      {{'3', true}, "status_display.points_digit", setting_id::hpbar_enable, 1, 0},
      {{'4', true}, "status_display.enemy", setting_id::enemy_hpbar_enable, 1, 0},
      {{'5', true}, "status_display.experience", setting_id::exp_display, 0, 1},
  };
  for (const row& r : rows) {
    config.set(r.setting, r.before);
    EXPECT_STREQ(keys.name_of(r.chord), r.name);
    EXPECT_TRUE(keys.press(r.chord)) << r.name;
    EXPECT_EQ(config.get(r.setting), r.after) << r.name;
  }
  // Neighbouring chords are not the display's.
  EXPECT_EQ(keys.name_of({'3', false}), nullptr);
}

}  // namespace
