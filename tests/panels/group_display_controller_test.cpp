// The group display's controller without the toolkit: a window in memory records what it is told.
#include "panels/group_display/group_display_controller.h"

#include <gtest/gtest.h>

#include <string>

#include "config/vconfig.h"
#include "net/tag_router.h"
#include "panels/panel_keys.h"

namespace {

// Stands in for the window by storing each value it is given so tests can read it back. The redraw
// calls do nothing, it offers no glyph table, and it always reports blue as its frame colour.
class memory_window : public group_display_view {
 public:
  void set_visible(bool visible) override { shown = visible; }
  bool visible() const override { return shown; }
  group_rect bounds() const override { return rect; }
  void set_bounds(const group_rect& bounds) override { rect = bounds; }
  void set_docked(bool docked) override { in_text = docked; }
  bool docked() const override { return in_text; }
  // Counts calls rather than placing anything.
  void place_docked_panels() override { docked_placings++; }
  void redraw_now() override {}
  void schedule_redraw() override {}
  const glyph_table* row_glyphs() const override { return nullptr; }
  quor_rgb frame_colour() const override { return color_blue; }

  bool shown = false;
  bool in_text = false;
  int docked_placings = 0;
  // Starts at the origin, 20 by 20, so any other size or position seen later was set by the
  // controller.
  group_rect rect{0, 0, 20, 20};
};

// Two member lines, each six numbers followed by a name, separated by a newline.
const std::string two = "90 100 50 100 25 100 Tester\n40 160 20 20 110 110 Brannoc";

class GroupDisplayController : public ::testing::Test {
 protected:
  // Default config for "Tester" in layout 1; the window is handed to the controller before attach.
  void SetUp() override {
    config.setup_default_config("Tester");
    config.set_current_layout(1);
    controller.set_view(&window);
    panel_context context{tags, services, config, keys};
    controller.attach(context);
  }
  // Routes a "group" tag whose data points into payload, so payload must stay alive for the whole
  // call.
  void send(const std::string& payload) { tags.route({"group", payload.c_str(), (int)payload.size()}); }
  // Stores the setting and tells the controller, as the frame does.
  void set_layout(int layout) {
    config.set_current_layout(layout);
    // The value is stored first and then announced, so the controller can read either.
    controller.on_setting(setting_id::current_layout, layout);
  }

  VConfig config{std::string()};
  tag_router tags;
  panel_services services;
  panel_keys keys;
  memory_window window;
  // Declared last, so it is destroyed before the window, keys and router it was given.
  group_display_controller controller;
};

TEST_F(GroupDisplayController, ShowsTheMembersItsSettingAllowsAndAsksForTheirHeight) {
  // In layout 1 the left second slot is wanted before any list has arrived.
  EXPECT_EQ(controller.wanted().slot, layout_slot::left_second);
  send(two);
  EXPECT_TRUE(window.shown);
  int height = controller.model().wanted_height();
  EXPECT_EQ(window.rect.height, height);
  EXPECT_EQ(controller.wanted().height, height);
  // Arguments are x 2, y 50, width 160 and the wanted height; only x and width are checked.
  controller.place(2, 50, 160, height);
  EXPECT_EQ(window.rect.x, 2);
  EXPECT_EQ(window.rect.width, 160);

  // Off: hidden, no place asked for; a list that comes meanwhile is kept for when it is on.
  config.set_group_status_display(0);
  controller.on_setting(setting_id::group_status_display, 0);
  EXPECT_FALSE(window.shown);
  EXPECT_EQ(controller.wanted().slot, layout_slot::none);
  send("90 100 50 100 25 100 Tester");
  EXPECT_FALSE(window.shown);
  config.set_group_status_display(2);
  controller.on_setting(setting_id::group_status_display, 2);
  EXPECT_TRUE(window.shown);
  // The style of the look follows the setting value, 2 here.
  EXPECT_EQ(controller.look().style, 2);

  // A refused list, an empty one and a drop all hide it.
  send("bad first line");
  EXPECT_FALSE(window.shown);
  send(two);
  // A dropping connection both hides the window and clears the members.
  controller.on_connection(connection_event::dropping);
  EXPECT_FALSE(window.shown);
  EXPECT_TRUE(controller.model().members().empty());
}

TEST_F(GroupDisplayController, TheEmbeddedLayoutDocksItInTheMainText) {
  // Layout 0 docks the window in the main text, uses orientation 2 and wants no slot in the frame.
  set_layout(0);
  EXPECT_TRUE(window.in_text);
  EXPECT_EQ(controller.look().orientation, 2);
  EXPECT_EQ(controller.wanted().slot, layout_slot::none);
  send(two);
  docked_column column;
  column.text_width = 500;
  column.width = 100;
  // x is 500 - 100 - margin, the right edge of the text less the width and margin. y is the
  // column's starting y of 10, and the column then moves down by the wanted height plus margin.
  controller.place_docked(column);
  EXPECT_EQ(window.rect.x, 500 - 100 - column.margin);
  EXPECT_EQ(window.rect.y, 10);
  EXPECT_EQ(column.y, 10 + controller.model().wanted_height() + column.margin);

  set_layout(2);
  EXPECT_FALSE(window.in_text);
  EXPECT_EQ(controller.look().orientation, 1);
  // Docked placing leaves a panel in the frame's column alone.
  group_rect before = window.rect;
  docked_column other;
  // While undocked the window keeps its rect and the column stays at its starting y of 10.
  controller.place_docked(other);
  EXPECT_EQ(window.rect.y, before.y);
  EXPECT_EQ(other.y, 10);
}

TEST_F(GroupDisplayController, CtrlShift2SwitchesIt) {
  ASSERT_STREQ(keys.name_of({'2', true}), "group_display.switch");
  // Each press toggles the display setting between 0 and 1.
  EXPECT_TRUE(keys.press({'2', true}));
  EXPECT_EQ(config.get_group_status_display(), 0);
  EXPECT_TRUE(keys.press({'2', true}));
  EXPECT_EQ(config.get_group_status_display(), 1);
  // Another panel cannot take the same chord.
  EXPECT_FALSE(keys.bind("other", {'2', true}, [] {}));
  // Without the second flag this is a different chord, and nothing handles it.
  EXPECT_FALSE(keys.press({'2', false}));
}

}  // namespace
