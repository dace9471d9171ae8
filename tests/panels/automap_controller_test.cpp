// The automap's controller without the toolkit: a window in memory records where it is put and
// what it is told.
#include "panels/automap/automap_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/vconfig.h"
#include "net/tag_router.h"
#include "panels/automap/automap_geometry.h"
#include "panels/panel_keys.h"

namespace {

// Each call the controller makes is kept in a public field or counter, so a test reads where the
// window was put and what it was told. redraw_panel and schedule_panel_redraw raise the same
// counter, so no test here can tell an immediate redraw from a scheduled one.
class memory_window : public automap_view {
 public:
  void set_visible(bool visible) override { shown = visible; }
  bool visible() const override { return shown; }
  automap_place place() const override { return where; }
  void move_to(automap_place to) override { where = to; }
  void show_own_frame(bool shown, std::optional<automap_point> kept) override {
    frame_shown = shown;
    frame_kept = kept;
  }
  automap_box bounds() const override { return box; }
  void set_bounds(const automap_box& bounds) override { box = bounds; }
  void set_size(int width, int height) override {
    box.width = width;
    box.height = height;
  }
  void relayout_main_text() override { text_relayouts++; }
  void redraw_panel() override { panel_redraws++; }
  void schedule_panel_redraw() override { panel_redraws++; }
  void redraw_picture() override { picture_redraws++; }
  void start_flash() override { flashes++; }
  void wall_bump() override { bumps++; }

  bool shown = false;
  automap_place where = automap_place::frame_column;
  bool frame_shown = false;
  std::optional<automap_point> frame_kept;
  automap_box box;
  int text_relayouts = 0;
  int panel_redraws = 0;
  int picture_redraws = 0;
  int flashes = 0;
  int bumps = 0;
};

class AutomapController : public ::testing::Test {
 protected:
  // The default config exists before the layout is chosen, and the window is given before attach.
  // Setup alone sizes the window, since the cell-size test reads its box before any setting is
  // sent.
  void SetUp() override {
    config.setup_default_config("Tester");
    config.set_current_layout(1);
    // Every command the controller sends is kept in sent, in order; the second argument is
    // ignored.
    services.send_command = [this](const char* line, bool) { sent.push_back(line); };
    controller.set_view(&window);
    panel_context context{tags, services, config, keys};
    controller.attach(context);
  }
  // The tag points into payload's buffer, which lives only until route returns.
  void send(const char* name, const std::string& payload) { tags.route({name, payload.c_str(), (int)payload.size()}); }
  // Stores the setting and tells the controller, as the frame does.
  void set(setting_id id, int value) {
    // The config is written before the notice, so a controller that reads the config on this
    // notice sees the new value.
    config.set(id, value);
    controller.on_setting(id, value);
  }

  VConfig config{std::string()};
  tag_router tags;
  panel_services services;
  panel_keys keys;
  std::vector<std::string> sent;
  memory_window window;
  // Declared after the window, so it is destroyed first and never outlives the view it was given.
  automap_controller controller;
};

TEST_F(AutomapController, GoesWhereTheLayoutAndItsSettingsSay) {
  struct row {
    int layout, docked, display;
    bool connected;
    automap_place where;
    bool shown, frame_shown;
    layout_slot slot;
  } rows[] = {
      // The left layouts: the frame's left column, which the layout keeps for it while it is on.
      {1, 1, 1, false, automap_place::frame_column, true, false, layout_slot::left_first},
      {2, 1, 1, true, automap_place::frame_column, true, false, layout_slot::left_first},
      {1, 1, 0, true, automap_place::frame_column, false, false, layout_slot::none},
      // The embedded layout: inside the main text, only while connected.
      {0, 1, 1, false, automap_place::main_text, false, false, layout_slot::none},
      {0, 1, 1, true, automap_place::main_text, true, false, layout_slot::none},
      {0, 1, 0, true, automap_place::main_text, false, false, layout_slot::none},
      // Undocked: its own frame in any layout, connected or not.
      {1, 0, 1, false, automap_place::own_frame, true, true, layout_slot::none},
      {0, 0, 1, true, automap_place::own_frame, true, true, layout_slot::none},
      {0, 0, 0, true, automap_place::own_frame, false, false, layout_slot::none},
  };
  // The rows run on one controller in turn. Docked and display go into the config without a
  // notice, and only the layout goes through set, so that one notice must make the controller
  // weigh all four inputs again. A failing row is labelled by its inputs: layout 1, docked 1,
  // display 1, not connected gives "1110".
  for (const row& r : rows) {
    controller.on_connection(r.connected ? connection_event::connected : connection_event::dropping);
    config.set_automap_docked(r.docked);
    config.set_automap_display(r.display);
    set(setting_id::current_layout, r.layout);
    std::string label = std::to_string(r.layout) + std::to_string(r.docked) + std::to_string(r.display) +
                        std::to_string(r.connected);
    EXPECT_EQ(window.where, r.where) << label;
    EXPECT_EQ(window.shown, r.shown) << label;
    EXPECT_EQ(window.frame_shown, r.frame_shown) << label;
    // Only the left layouts, with the map displayed and docked, ask the layout for a slot.
    EXPECT_EQ(controller.wanted().slot, r.slot) << label;
  }
}

TEST_F(AutomapController, CellSizeGivesThePanelItsSizeAndTheKeysStepIt) {
  automap_geometry g = automap_geometry_for(11);
  // Nothing has been set yet, so this size comes from the default config, which these checks
  // expect to give cell size 11.
  EXPECT_EQ(window.box.width, g.panel_width);
  EXPECT_EQ(window.box.height, g.panel_height);
  EXPECT_EQ(controller.wanted().height, g.panel_height);

  struct row {
    key_chord chord;
    const char* name;
    int before, after;
  } rows[] = {
      {{'[', false}, "automap.smaller", 11, 9},
      {{']', false}, "automap.larger", 11, 13},
      // An even size in the file counts as the odd one above it.
      {{']', false}, "automap.larger", 8, 11},
      {{'[', false}, "automap.smaller", 5, 5},
      {{']', false}, "automap.larger", max_automap_cell_size, max_automap_cell_size},
  };
  // Each row starts from its own before value. 8 stepped larger goes to 11 because 8 counts as 9;
  // 5 is the smallest and the maximum the largest, so those steps leave the value as it is.
  for (const row& r : rows) {
    set(setting_id::automap_size, r.before);
    EXPECT_STREQ(keys.name_of(r.chord), r.name);
    // press reports that a binding took the chord.
    EXPECT_TRUE(keys.press(r.chord));
    EXPECT_EQ(config.get_automap_size(), r.after) << r.name << " from " << r.before;
  }
  // The Maps menu steps it through the service the same way.
  config.set_automap_size(11);
  // From 11 a step of -2 gives 9. The renderer is checked only after on_setting carries the new
  // value to the panel.
  services.automap_cell_step(-2);
  EXPECT_EQ(config.get_automap_size(), 9);
  // A change reaching the panel rebuilds the renderer and resizes the panel.
  controller.on_setting(setting_id::automap_size, 9);
  EXPECT_EQ(controller.renderer().cell_size(), 9);
  EXPECT_EQ(window.box.width, automap_geometry_for(9).panel_width);
}

TEST_F(AutomapController, CtrlMAndCtrlShift1SwitchIt) {
  struct row {
    key_chord chord;
    const char* name;
    int before, after;
  } rows[] = {
      {{'M', false}, "automap.switch", 1, 0},
      // Shift makes no difference to Ctrl+M.
      {{'M', true}, "automap.switch", 0, 1},
      {{'1', true}, "automap.switch_digit", 0, 1},
  };
  // Each row sets the display value itself, so a toggle does not depend on the row before it.
  for (const row& r : rows) {
    config.set_automap_display(r.before);
    EXPECT_STREQ(keys.name_of(r.chord), r.name);
    EXPECT_TRUE(keys.press(r.chord));
    EXPECT_EQ(config.get_automap_display(), r.after) << r.name;
  }
  // Ctrl+1 is a popup's, Ctrl+Shift+[ the command line's height.
  EXPECT_EQ(keys.name_of({'1', false}), nullptr);
  EXPECT_EQ(keys.name_of({'[', true}), nullptr);
}

TEST_F(AutomapController, DockedInTheMainTextAtItsTopRight) {
  // The embedded layout shows the map only while connected, so the connection comes first; the
  // layout change then lays the main text out again.
  controller.on_connection(connection_event::playing);
  set(setting_id::current_layout, 0);
  EXPECT_GT(window.text_relayouts, 0);
  docked_column column;
  column.text_width = 900;
  // With cell 11 and a 203 by 224 panel: margin 22, x = 900 - 203 - 22 = 675, y = 22, and the
  // column below starts at 22 + 224 + 22 = 268.
  controller.place_docked(column);
  int cell = controller.renderer().cell_size();
  EXPECT_EQ(column.margin, 2 * cell);
  EXPECT_EQ(column.width, window.box.width);
  EXPECT_EQ(window.box.x, 900 - window.box.width - 2 * cell);
  EXPECT_EQ(window.box.y, 2 * cell);
  EXPECT_EQ(column.y, 2 * cell + window.box.height + 2 * cell);

  // In the frame's column it gives the docked column its width only, and takes the frame's place.
  set(setting_id::current_layout, 1);
  docked_column other;
  other.text_width = 900;
  controller.place_docked(other);
  EXPECT_EQ(other.width, window.box.width);
  EXPECT_EQ(other.y, 10);
  // In the frame's column the frame gives the position, and place puts the box exactly there.
  controller.place(2, 40, window.box.width, window.box.height);
  EXPECT_EQ(window.box.x, 2);
  EXPECT_EQ(window.box.y, 40);
  controller.hide();
  EXPECT_FALSE(window.shown);
}

TEST_F(AutomapController, OwnFrameOpensWhereItWasLeftAndClosingSwitchesItOff) {
  // The config change and its notice are made as two separate steps, the same two that set
  // performs.
  config.set_automap_docked(0);
  controller.on_setting(setting_id::automap_docked, 0);
  EXPECT_TRUE(window.frame_shown);
  EXPECT_FALSE(window.frame_kept.has_value());
  // This moved position is the one kept, so showing the frame again passes (300, 200) back to the
  // window.
  controller.own_frame_moved(300, 200);
  set(setting_id::automap_display, 0);
  EXPECT_FALSE(window.frame_shown);
  set(setting_id::automap_display, 1);
  ASSERT_TRUE(window.frame_kept.has_value());
  EXPECT_EQ(window.frame_kept->x, 300);
  EXPECT_EQ(window.frame_kept->y, 200);
  // Closing the frame writes display 0 into the config, the same as switching the map off.
  controller.own_frame_closed();
  EXPECT_EQ(config.get_automap_display(), 0);
}

TEST_F(AutomapController, TagsAndTheConnectionReachTheTitleAndTheRenderer) {
  controller.on_connection(connection_event::playing);
  // Tags go through the same router that was handed to the controller at attach.
  send("areaname", "Market Square");
  send("combat", "");
  EXPECT_STREQ(controller.title().area_name, "Market Square");
  EXPECT_TRUE(controller.title().combat);
  EXPECT_TRUE(controller.title().connected);
  send("ncombat", "");
  EXPECT_FALSE(controller.title().combat);
  send("dirs", "on AF");
  EXPECT_EQ(controller.renderer().get_exits(), 5);
  // A failed walk bumps once; another while the bump runs does not.
  send("walkfail", "2");
  send("walkfail", "2");
  EXPECT_EQ(window.bumps, 1);
  // A click's direction goes to the server as a command.
  controller.walk("north");
  EXPECT_EQ(sent, std::vector<std::string>{"north"});
  controller.flash();
  EXPECT_EQ(window.flashes, 1);

  // Dropping the connection clears the area name and marks both the title and the renderer as
  // disconnected.
  controller.on_connection(connection_event::dropping);
  EXPECT_STREQ(controller.title().area_name, "");
  EXPECT_FALSE(controller.title().connected);
  EXPECT_FALSE(controller.renderer().is_connected());
}

}  // namespace
