// The function-key bar's controller without the toolkit: eight keys in memory.
#include "panels/fkey_buttons/fkey_buttons_controller.h"

#include <gtest/gtest.h>

#include <string>

#include "config/vconfig.h"
#include "memory_button_bar.h"
#include "net/tag_router.h"
#include "panels/panel_keys.h"

namespace {

// Keeps the latest label and its shown flag for each key index.
class memory_keys : public memory_button_bar<fkey_buttons_view> {
 public:
  memory_keys() : memory_button_bar(fkey_model::count) {}
  void set_label(int index, const std::string& label, bool shown) override {
    labels[index] = label;
    labels_shown[index] = shown;
  }
  std::string labels[fkey_model::count];
  bool labels_shown[fkey_model::count] = {};
};

class FkeyButtonsController : public ::testing::Test {
 protected:
  void SetUp() override {
    config.setup_default_config("Tester");
    config.set_fkey_button_display(1);
    controller.set_view(&bar);
    panel_context context{tags, services, config, keys};
    controller.attach(context);
  }
  // Routes a named tag, with its length taken from the payload size.
  void send(const char* name, const std::string& payload) {
    tags.route({name, payload.c_str(), (int)payload.size()});
  }

  VConfig config{std::string()};
  tag_router tags;
  panel_services services;
  panel_keys keys;
  memory_keys bar;
  fkey_buttons_controller controller;
};

TEST_F(FkeyButtonsController, LabelsFromTheServerShowUntilTheDrop) {
  // "bf2" lands at index 1: tag numbers start at 1.
  send("bf2", "Heal");
  EXPECT_EQ(bar.labels[1], "Heal");
  EXPECT_TRUE(bar.labels_shown[1]);
  EXPECT_FALSE(bar.labels_shown[0]);
  // Keys past F8 change nothing.
  send("bf9", "Nine");
  send("bf8", "Eight");
  EXPECT_EQ(bar.labels[7], "Eight");
  // Dropping hides every label but keeps its text.
  controller.on_connection(connection_event::dropping);
  for (bool shown : bar.labels_shown) EXPECT_FALSE(shown);
  EXPECT_EQ(bar.labels[1], "Heal");
  // The next login shows them again.
  controller.on_connection(connection_event::playing);
  // Playing shows every key's label again, including keys that never got one.
  for (bool shown : bar.labels_shown) EXPECT_TRUE(shown);
}

TEST_F(FkeyButtonsController, TheBarAsksForItsWidthAndPlacesSquareKeys) {
  layout_request wanted = controller.wanted();
  EXPECT_EQ(wanted.slot, layout_slot::bottom_bar_fixed);
  // For height 46 the bar asks for 358 pixels: 3 + 8 * 44 + 3.
  EXPECT_EQ(wanted.width, 358);
  EXPECT_EQ(wanted.height, 46);
  EXPECT_EQ(bar.shown_count(), 0);
  controller.place(164, 500, 358, 46);
  EXPECT_EQ(bar.shown_count(), fkey_model::count);
  // Keys are inset 3 from the bar's corner, 44 apart and 41 square.
  EXPECT_EQ(bar.places[0].x, 167);
  EXPECT_EQ(bar.places[0].y, 503);
  EXPECT_EQ(bar.places[7].x, 167 + 7 * 44);
  EXPECT_EQ(bar.places[7].width, 41);

  controller.hide();
  EXPECT_EQ(bar.shown_count(), 0);
  controller.place(164, 500, 358, 46);
  // Off for the character that logs in: hidden, and no place asked for.
  config.set_fkey_button_display(0);
  controller.on_connection(connection_event::playing);
  EXPECT_EQ(bar.shown_count(), 0);
  EXPECT_EQ(controller.wanted().slot, layout_slot::none);
  controller.on_button_font();
  // on_button_font refreshes the bar once.
  EXPECT_EQ(bar.refreshes, 1);
}

TEST_F(FkeyButtonsController, CtrlShift7SwitchesIt) {
  ASSERT_STREQ(keys.name_of({'7', true}), "fkey_buttons.switch");
  struct case_row {
    int before;
    int after;
  } cases[] = {{0, 1}, {1, 0}, {2, 0}};
  for (const case_row& c : cases) {
    config.set_fkey_button_display(c.before);
    EXPECT_TRUE(keys.press({'7', true}));
    EXPECT_EQ(config.get_fkey_button_display(), c.after) << c.before;
  }
  EXPECT_FALSE(keys.press({'7', false}));
}

}  // namespace
