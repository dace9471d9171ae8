// The command line's panel without the toolkit: the services reach the window, each stage of the
// connection picks its history set, and Ctrl+Shift+[ / ] step its height within its bounds.
#include "panels/input/input_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/vconfig.h"
#include "net/tag_router.h"
#include "panels/panel_keys.h"

namespace {

// Records what the controller does to the command line: the history listing names the selected
// set, set_bounds keeps only the height, and the font and visibility calls do nothing.
class memory_window : public input_view {
 public:
  void set_hidden_input(bool value) override { hidden = value; }
  bool hidden_input() const override { return hidden; }
  void select_history(int set) override { history_set = set; }
  std::string history_listing() override { return "listing of " + std::to_string(history_set); }
  void focus() override { focused++; }
  void type_text(const std::wstring& text) override { typed += text; }
  void start_flash() override { flashes++; }
  void take_text_font() override {}
  void set_bounds(int, int, int, int height) override { shown_height = height; }
  void set_visible(bool) override {}

  bool hidden = false;
  int history_set = 0;
  int focused = 0;
  int flashes = 0;
  int shown_height = 0;
  std::wstring typed;
};

class InputController : public ::testing::Test {
 protected:
  void SetUp() override {
    config.setup_default_config("Tester");
    controller.set_view(&window);
    panel_context context{tags, services, config, keys};
    controller.attach(context);
  }

  VConfig config{std::string()};
  tag_router tags;
  panel_services services;
  panel_keys keys;
  memory_window window;
  input_controller controller;
};

TEST_F(InputController, ServicesAndConnectionStagesReachTheWindow) {
  // Password mode is stored in the window's hidden-input flag and read back from it.
  services.set_password_mode(true);
  EXPECT_TRUE(services.password_mode());
  services.type_into_input(L"say hi");
  services.focus_input();
  EXPECT_EQ(window.typed, L"say hi");
  EXPECT_EQ(window.focused, 1);

  struct {
    connection_event event;
    int history_set;
    bool hidden;
  } stages[] = {
      {connection_event::connected, 1, true},
      {connection_event::playing, 2, false},
      {connection_event::dropping, 0, false},
  };
  for (const auto& s : stages) {
    controller.on_connection(s.event);
    EXPECT_EQ(window.history_set, s.history_set);
    EXPECT_EQ(window.hidden, s.hidden);
  }
  services.select_history(2);
  // The listing comes from the window, so it names the set selected just before.
  EXPECT_EQ(services.history_listing(), "listing of 2");
  controller.flash();
  EXPECT_EQ(window.flashes, 1);
}

TEST_F(InputController, ItsKeysStepItsHeightWithinItsBounds) {
  struct {
    key_chord chord;
    int before;
    int after;
  } cases[] = {
      {{'[', true}, 48, 36},
      {{'[', true}, 30, 24},
      {{'[', true}, 20, 20},
      {{']', true}, 48, 60},
      {{']', true}, 600, 612},
  };
  for (const auto& c : cases) {
    config.set_input_height(c.before);
    // press() returns true when the panel takes the chord.
    EXPECT_TRUE(keys.press(c.chord));
    EXPECT_EQ(config.get_input_height(), c.after) << c.before;
  }
  // The layout never gets less than the lowest height.
  config.set_input_height(10);
  EXPECT_EQ(controller.wanted().height, input_controller::lowest_height);
  EXPECT_EQ(controller.wanted().slot, layout_slot::input);
}

}  // namespace
