// The status bar's controller without the toolkit: a window in memory records what it is told.
#include "panels/status_bar/status_bar_controller.h"

#include <gtest/gtest.h>

#include <string>

#include "config/vconfig.h"
#include "net/tag_router.h"
#include "panels/panel_keys.h"

namespace {

class memory_window : public status_bar_view {
 public:
  void set_visible(bool visible) override { shown = visible; }
  bool visible() const override { return shown; }
  void set_sky_visible(bool visible) override { sky_shown = visible; }
  void set_bounds(int x, int y, int width, int height) override { rect = {x, y, width, height}; }
  void relayout() override { relayouts++; }
  void schedule_redraw() override { redraws++; }
  void sky_changed() override { sky_changes++; }
  void start_flash() override { flashes++; }

  bool shown = true;
  bool sky_shown = false;
  struct {
    int x, y, width, height;
  } rect{0, 0, 0, 0};
  int relayouts = 0;
  int redraws = 0;
  int sky_changes = 0;
  int flashes = 0;
};

class StatusBarController : public ::testing::Test {
 protected:
  void SetUp() override {
    config.setup_default_config("Tester");
    controller.set_view(&window);
    panel_context context{tags, services, config, keys};
    controller.attach(context);
  }
  void send(const char* name, const std::string& payload) { tags.route({name, payload.c_str(), (int)payload.size()}); }
  // Stores the setting and tells the controller, as the frame does.
  void set(setting_id id, int value) {
    config.set(id, value);
    controller.on_setting(id, value);
  }

  VConfig config{std::string()};
  tag_router tags;
  panel_services services;
  panel_keys keys;
  memory_window window;
  status_bar_controller controller;
};

TEST_F(StatusBarController, TagsReachTheModelsAndTheSky) {
  EXPECT_FALSE(window.shown);
  send("icons", "01");
  EXPECT_TRUE(controller.model().icons[1]);
  send("skystate", "101 3 720 noon");
  EXPECT_EQ(window.sky_changes, 1);
  EXPECT_TRUE(controller.sky().outdoors);
  EXPECT_EQ(controller.sky().minute, 720);
  EXPECT_STREQ(controller.model().time_text.contents(), "noon");
  // A refused update leaves the sky as it was.
  send("skystate", "101 x 100 dawn");
  EXPECT_EQ(window.sky_changes, 1);
  EXPECT_EQ(controller.sky().minute, 720);
  tags.ping_answered(40);
  EXPECT_EQ(controller.model().ping_average, 40);
}

TEST_F(StatusBarController, ShowsWhilePlayingAsItsSettingsSay) {
  struct row {
    int status_bar, sky_bar;
  } rows[] = {{1, 1}, {1, 0}, {0, 1}, {0, 0}};
  for (const row& r : rows) {
    controller.on_connection(connection_event::dropping);
    config.set_status_bar(r.status_bar);
    config.set_sky_bar(r.sky_bar);
    EXPECT_FALSE(window.shown);
    EXPECT_EQ(controller.wanted().slot, r.status_bar ? layout_slot::status_bar : layout_slot::none);
    controller.on_connection(connection_event::playing);
    EXPECT_EQ(window.shown, r.status_bar != 0) << r.status_bar << r.sky_bar;
    EXPECT_EQ(window.sky_shown, r.sky_bar != 0) << r.status_bar << r.sky_bar;
  }

  // While playing the settings switch the bar and its sky at once.
  set(setting_id::status_bar, 1);
  EXPECT_TRUE(window.shown);
  set(setting_id::sky_bar, 1);
  EXPECT_TRUE(window.sky_shown);
  set(setting_id::sky_bar, 0);
  EXPECT_FALSE(window.sky_shown);
  EXPECT_TRUE(window.shown);
  set(setting_id::status_bar, 0);
  EXPECT_FALSE(window.shown);

  // The frame's place shows it while playing, with the sky as its setting says.
  config.set_sky_bar(1);
  controller.place(0, 342, 984, 21);
  EXPECT_TRUE(window.shown);
  EXPECT_TRUE(window.sky_shown);
  EXPECT_EQ(window.rect.y, 342);

  // Not playing: the settings and the place change nothing shown, and the values are forgotten.
  tags.ping_answered(40);
  controller.on_connection(connection_event::dropping);
  EXPECT_FALSE(window.shown);
  EXPECT_EQ(controller.model().ping_count, 0);
  set(setting_id::status_bar, 1);
  controller.place(0, 342, 984, 21);
  EXPECT_FALSE(window.shown);
}

TEST_F(StatusBarController, FlashAndFontReachTheWindow) {
  EXPECT_STREQ(controller.name(), "main status bar");
  controller.flash();
  EXPECT_EQ(window.flashes, 1);
  controller.on_button_font();
  EXPECT_EQ(window.relayouts, 1);
}

}  // namespace
