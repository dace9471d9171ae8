// The direction buttons' controller without the toolkit: eleven buttons in memory.
#include "panels/direction_buttons/direction_buttons_controller.h"

#include <gtest/gtest.h>

#include <string>

#include "config/vconfig.h"
#include "memory_button_bar.h"
#include "net/tag_router.h"
#include "panels/panel_keys.h"

namespace {

// A memory_button_bar sized to the model's count. set_button keeps lit and enabled flags for each
// index, both starting false.
class memory_compass : public memory_button_bar<direction_buttons_view> {
 public:
  memory_compass() : memory_button_bar(direction_buttons_model::count) {}
  void set_button(int index, bool highlighted, bool enabled) override {
    lit[index] = highlighted;
    on[index] = enabled;
  }
  bool lit[direction_buttons_model::count] = {};
  bool on[direction_buttons_model::count] = {};
};

class DirectionButtonsController : public ::testing::Test {
 protected:
  void SetUp() override {
    config.setup_default_config("Tester");
    config.set_direction_button_enable(1);
    controller.set_view(&compass);
    panel_context context{tags, services, config, keys};
    controller.attach(context);
  }
  // Routes a "dirs" tag through the router, with its length taken from the payload size.
  void dirs(const std::string& payload) { tags.route({"dirs", payload.c_str(), (int)payload.size()}); }
  // Stores the setting and tells the controller, as the frame does.
  void set_enabled(int value) {
    // The config is stored before on_setting, so the controller can read the new value back.
    config.set_direction_button_enable(value);
    controller.on_setting(setting_id::direction_button_enable, value);
  }

  VConfig config{std::string()};
  tag_router tags;
  panel_services services;
  panel_keys keys;
  memory_compass compass;
  direction_buttons_controller controller;
};

// Indexes in the model's order, 0 to 10, used for the compass arrays.
enum { nw, n, ne, w, out, e, sw, s, se, up, down };

TEST_F(DirectionButtonsController, DirsEnablesAndLightsTheExitsADropDisablesThem) {
  // Before any "dirs": disabled, only "Out" lit; the state reached the buttons when they joined.
  EXPECT_FALSE(compass.on[n]);
  EXPECT_TRUE(compass.lit[out]);
  EXPECT_FALSE(compass.lit[n]);

  // N, NE and E.
  dirs("on AH");
  for (int i : {n, ne, e, out}) EXPECT_TRUE(compass.lit[i]) << i;
  for (int i : {nw, w, sw, s, se, up, down}) EXPECT_FALSE(compass.lit[i]) << i;
  for (bool enabled : compass.on) EXPECT_TRUE(enabled);

  // Dropping leaves the buttons enabled. Only dropped disables them all, and it keeps the lights.
  controller.on_connection(connection_event::dropping);
  EXPECT_TRUE(compass.on[n]);
  controller.on_connection(connection_event::dropped);
  for (bool enabled : compass.on) EXPECT_FALSE(enabled);
  EXPECT_TRUE(compass.lit[n]);
}

TEST_F(DirectionButtonsController, ShowsWhereItIsPlacedWhileSwitchedOn) {
  // Nothing shows until placed, though the right_top slot is asked for from the start.
  EXPECT_EQ(compass.shown_count(), 0);
  EXPECT_EQ(controller.wanted().slot, layout_slot::right_top);
  controller.place(600, 2, 97, 130);
  EXPECT_EQ(compass.shown_count(), direction_buttons_model::count);
  EXPECT_EQ(compass.drawn, direction_buttons_model::count);
  // At (600, 2): down at x 600, up 49 to its right at 649, and the north row at y 2 + 33 = 35.
  EXPECT_EQ(compass.places[down].x, 600);
  EXPECT_EQ(compass.places[up].x, 649);
  EXPECT_EQ(compass.places[n].y, 35);

  struct case_row {
    const char* what;
    int enabled;
    connection_event event;
    bool shown_after;
  } cases[] = {
      {"a login keeps a bar that is on", 1, connection_event::playing, true},
      {"a drop leaves it where it is", 0, connection_event::dropped, true},
      {"a login whose character has it off hides it", 0, connection_event::playing, false},
  };
  for (const case_row& c : cases) {
    // Each row is placed first, so the row's event alone decides whether the bar stays shown.
    controller.place(600, 2, 97, 130);
    config.set_direction_button_enable(c.enabled);
    controller.on_connection(c.event);
    EXPECT_EQ(controller.shown(), c.shown_after) << c.what;
    EXPECT_EQ(compass.shown_count(), c.shown_after ? direction_buttons_model::count : 0) << c.what;
  }

  // Switched off: hidden at once, and no place asked for.
  controller.place(600, 2, 97, 130);
  // Switching off hides at once and drops the slot. Switching on again asks for the slot but shows
  // nothing until the next place.
  set_enabled(0);
  EXPECT_EQ(compass.shown_count(), 0);
  EXPECT_EQ(controller.wanted().slot, layout_slot::none);
  set_enabled(1);
  EXPECT_EQ(compass.shown_count(), 0);
  EXPECT_EQ(controller.wanted().slot, layout_slot::right_top);
}

TEST_F(DirectionButtonsController, FlashesAndNewFontsReachEveryButton) {
  // Each call reaches the bar once.
  controller.flash();
  controller.on_button_font();
  EXPECT_EQ(compass.flashes, 1);
  EXPECT_EQ(compass.refreshes, 1);
}

}  // namespace
