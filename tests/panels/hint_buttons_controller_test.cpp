// The hint buttons' controller without the toolkit: twelve buttons in memory.
#include "panels/hint_buttons/hint_buttons_controller.h"

#include <gtest/gtest.h>

#include <string>

#include "config/vconfig.h"
#include "memory_button_bar.h"
#include "net/tag_router.h"
#include "panels/panel_keys.h"

namespace {

// Stands in for the toolkit's column of hint_buttons_model::count buttons; set_button keeps each
// hint so the tests can read back its label, command and enabled flag, while the shown flags,
// places, flashes and refreshes the tests check come from memory_button_bar.
class memory_column : public memory_button_bar<hint_buttons_view> {
 public:
  memory_column() : memory_button_bar(hint_buttons_model::count) {}
  void set_button(int index, const hint_button& hint) override { hints[index] = hint; }
  hint_button hints[hint_buttons_model::count];
};

class HintButtonsController : public ::testing::Test {
 protected:
  // Connect and Quit are already in the column before any place() call in the first test, so
  // attach() itself pushes the disconnected defaults to the view set just before it.
  void SetUp() override {
    config.setup_default_config("Tester");
    controller.set_view(&column);
    panel_context context{tags, services, config, keys};
    controller.attach(context);
  }
  // The tag goes through the router the controller subscribed to in attach(), so the test drives
  // the same path as the network; the payload string must outlive the route call, since only its
  // pointer and length are passed.
  void send(const char* name, const std::string& payload) {
    tags.route({name, payload.c_str(), (int)payload.size()});
  }
  // Stores the setting and tells the controller, as the frame does.
  void set_enabled(int value) {
    config.set_hint_button_enable(value);
    controller.on_setting(setting_id::hint_button_enable, value);
  }

  VConfig config{std::string()};
  tag_router tags;
  panel_services services;
  panel_keys keys;
  memory_column column;
  hint_buttons_controller controller;
};

TEST_F(HintButtonsController, DisconnectedItOffersConnectAndQuitOnceItIsPlaced) {
  EXPECT_EQ(column.hints[0].label, "Connect");
  EXPECT_EQ(column.hints[11].command, "quit");
  // Hidden until the layout gives the column its place.
  EXPECT_EQ(column.shown_count(), 0);
  // Until place() the controller only asks for the right_fill slot; the buttons stay hidden.
  EXPECT_EQ(controller.wanted().slot, layout_slot::right_fill);
  controller.place(500, 134, 97, 400);
  EXPECT_EQ(column.shown_count(), 2);
  EXPECT_TRUE(column.shown[0] && column.shown[11]);
  // 150 is the top given to place(), 134, plus the first button's offset of 16; the Quit button at
  // index 11 follows after a gap, 150 + 33 + 16 = 199.
  EXPECT_EQ(column.places[0].y, 150);
  EXPECT_EQ(column.places[11].y, 199);
}

TEST_F(HintButtonsController, TagsAndConnectionsFillTheShownColumn) {
  controller.place(500, 134, 97, 400);
  struct case_row {
    const char* what;
    const char* tag;
    const char* payload;
    connection_event event;
    std::vector<int> shown;
  } cases[] = {
      {"bclear empties it", "bclear", "", connection_event::playing, {}},
      {"b2 and b5 show, each after a gap", "b2", "Kill\nkill wolf", connection_event::playing, {1}},
      {"", "b5", "Rest\nrest", connection_event::playing, {1, 4}},
      {"a hint without a command goes", "b2", "Kill", connection_event::playing, {4}},
      {"a later login keeps them", nullptr, nullptr, connection_event::playing, {4}},
      {"a new connection starts empty", nullptr, nullptr, connection_event::connecting, {}},
      {"a drop brings Connect and Quit back", nullptr, nullptr, connection_event::dropped, {0, 11}},
  };
  for (const case_row& c : cases) {
    // A row without a tag sends a connection event instead.
    if (c.tag)
      send(c.tag, c.payload);
    else
      controller.on_connection(c.event);
    std::vector<int> shown;
    for (int i = 0; i < hint_buttons_model::count; i++)
      if (column.shown[i]) shown.push_back(i);
    EXPECT_EQ(shown, c.shown) << c.what;
  }
  send("b5", "Rest\nrest");
  EXPECT_EQ(column.hints[4].label, "Rest");
  EXPECT_EQ(column.hints[4].command, "rest");
  EXPECT_TRUE(column.hints[4].enabled);
  EXPECT_EQ(column.places[0].y, 150);
  // Index 4 follows index 0 after a gap of three hidden buttons: 150, plus the 33 of one step,
  // plus 16 for the gap.
  EXPECT_EQ(column.places[4].y, 150 + 33 + 16);
}

TEST_F(HintButtonsController, HiddenItKeepsItsHintsOffTheScreen) {
  controller.hide();
  send("b3", "Flee\nflee");
  EXPECT_EQ(column.shown_count(), 0);
  EXPECT_EQ(column.hints[2].label, "Flee");

  // Switched off, or off for the character that logs in: hidden and no place asked for.
  controller.place(500, 134, 97, 400);
  // Only the stored setting changes here, with no on_setting call, so it is the playing event that
  // reads the setting and hides the column.
  config.set_hint_button_enable(0);
  controller.on_connection(connection_event::playing);
  EXPECT_EQ(column.shown_count(), 0);
  EXPECT_EQ(controller.wanted().slot, layout_slot::none);
  set_enabled(1);
  controller.place(500, 134, 97, 400);
  set_enabled(0);
  EXPECT_EQ(column.shown_count(), 0);
  EXPECT_FALSE(controller.shown());

  // Flashing and a font change still reach the view while the column is hidden, once each.
  controller.flash();
  controller.on_button_font();
  EXPECT_EQ(column.flashes, 1);
  EXPECT_EQ(column.refreshes, 1);
}

}  // namespace
