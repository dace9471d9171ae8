// The button windows and bars on a private X display: mouse events through the toolkit's event
// path, the commands a click sends, and where the bars put their buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>
#include <wx/frame.h>

#include "app/command_line_editor.h"
#include "display/wx/quor_bitmap.h"
#include "display/themes.h"
#include "net/tag_router.h"
#include "panels/wx/quor_button.h"
#include "panels/wx/quor_command_button.h"
#include "panels/direction_buttons/wx/quor_direction_buttons.h"
#include "panels/fkey_buttons/wx/quor_fkey_button.h"
#include "panels/fkey_buttons/wx/quor_fkey_manager.h"
#include "panels/hint_buttons/wx/quor_hint_buttons.h"
#include "support/log_capture.h"
#include "panels/attach_for_test.h"

namespace {

// The frame around the buttons: what they send and how often the main text follows.
class recording_frame : public command_editor_frame {
 public:
  // The override reports the connected field, so a test can switch the connection off mid-run.
  bool is_connected() override { return connected; }
  // Every command is recorded with a prefix naming whether it was echoed, so tests compare whole
  // lists.
  void send_command(const char* t, bool echo) override { sent.push_back(std::string(echo ? "echo:" : "quiet:") + t); }
  void send_line(const char*) override {}
  bool main_view_held() override { return false; }
  // follows counts how often a button asks the main text to jump to its end.
  void main_follow_end() override { follows++; }
  void main_hold_view() override {}
  void main_page_up() override {}
  void main_page_down() override {}
  void main_scroll_up(int) override {}
  void main_scroll_down(int) override {}
  bool main_has_selection() override { return false; }
  void main_reset_selection() override {}
  bool channel_following() override { return true; }
  void channel_follow_end() override {}
  void channel_reset_selection() override {}
  int get_setting(setting_id) override { return 0; }
  void set_setting(setting_id, int) override {}

  bool connected = true;
  std::vector<std::string> sent;
  int follows = 0;
};

// Each test gets a fresh 700 by 600 shown frame. Buttons created as its children are destroyed
// with it in TearDown.
class buttons_gui : public ::testing::Test {
 protected:
  void SetUp() override {
    frame = new wxFrame(nullptr, wxID_ANY, "buttons", wxDefaultPosition, wxSize(700, 600));
    frame->Show();
  }
  void TearDown() override { frame->Destroy(); }

  // Builds a synthetic mouse event and runs it through the window's own handler chain, so the
  // button's bound handlers react without real input.
  static void mouse(wxWindow* window, wxEventType type) {
    wxMouseEvent event(type);
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
  }
  static void press(wxWindow* window) {
    mouse(window, wxEVT_LEFT_DOWN);
    mouse(window, wxEVT_LEFT_UP);
  }
  // Only direct children are searched. The result keeps the frame's child order, which the index
  // checks below rely on.
  std::vector<wxWindow*> children_named(const char* name) const {
    std::vector<wxWindow*> found;
    for (wxWindow* child : frame->GetChildren())
      if (child->GetName() == name) found.push_back(child);
    return found;
  }
  // Forces a repaint, then samples pixel (4, 4) of the back buffer. That point lies inside any
  // outline or bevel, so it shows the face's fill colour.
  static quor_rgb face(wxWindow* window) {
    auto* button = static_cast<quor_image_button*>(window);
    button->redraw_now();
    wxImage image = button->back_buffer()->ConvertToImage();
    return quor_rgb(image.GetRed(4, 4), image.GetGreen(4, 4), image.GetBlue(4, 4));
  }

  wxFrame* frame = nullptr;
  recording_frame editor;
};

TEST_F(buttons_gui, plain_press_and_release_clicks_once) {
  auto* button = new quor_button(frame, "Go");
  button->set_geometry(10, 10, 40, 20);
  int clicks = 0;
  button->set_click_handler([&] { clicks++; });
  // Debug level 3 lets log_capture see the click sound line, which must appear exactly once per
  // click.
  debug_level = 3;
  log_capture log;
  mouse(button, wxEVT_ENTER_WINDOW);
  mouse(button, wxEVT_LEFT_DOWN);
  // State 1 means held down; it returns to 0 on release.
  EXPECT_EQ(button->get_state(), 1);
  EXPECT_EQ(face(button), (*active_button_theme)[button_theme::pressed_fill]);
  mouse(button, wxEVT_LEFT_UP);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button->get_state(), 0);
  EXPECT_EQ(log.count("click tick sound"), 1);
  // Under the pointer: the highlighted hover face.
  EXPECT_EQ(face(button), (*active_button_theme)[button_theme::highlighted_hover_fill]);
  mouse(button, wxEVT_LEAVE_WINDOW);
  EXPECT_EQ(face(button), (*active_button_theme)[button_theme::highlighted_fill]);
}

TEST_F(buttons_gui, theme_change_redraws_with_the_new_colours) {
  auto* button = new quor_button(frame, "Go");
  button->set_geometry(60, 10, 40, 20);
  // The test ends with another switch to blue, leaving the shared active theme as its first switch
  // set it.
  switch_button_theme(theme_blue);
  EXPECT_EQ(face(button), button_theme_for(theme_blue)[button_theme::highlighted_fill]);
  switch_button_theme(theme_red);
  EXPECT_EQ(face(button), button_theme_for(theme_red)[button_theme::highlighted_fill]);
  switch_button_theme(theme_blue);
}

// A left click turns the toggle on. A right press turns it back off and also counts as a click,
// giving two.
TEST_F(buttons_gui, toggle_pressed_twice_returns_to_normal) {
  auto* button = new quor_toggle_button(frame, "Map");
  button->set_geometry(10, 40, 40, 20);
  int clicks = 0;
  button->set_click_handler([&] { clicks++; });
  press(button);
  EXPECT_EQ(button->get_state(), 1);
  EXPECT_EQ(face(button), (*active_button_theme)[button_theme::toggled_fill]);
  mouse(button, wxEVT_RIGHT_DOWN);
  EXPECT_EQ(button->get_state(), 0);
  EXPECT_EQ(clicks, 2);
}

TEST_F(buttons_gui, disabled_button_ignores_the_mouse) {
  auto* button = new quor_button(frame, "No");
  button->set_geometry(10, 70, 40, 20);
  int clicks = 0;
  button->set_click_handler([&] { clicks++; });
  button->enable(false);
  press(button);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(face(button), (*active_button_theme)[button_theme::disabled_fill]);
  // With the highlight off and the button enabled again, the face becomes the plain set instead of
  // the highlighted one.
  button->set_highlight(false);
  button->enable(true);
  EXPECT_EQ(face(button), (*active_button_theme)[button_theme::plain_fill]);
}

// The button with an empty command sends nothing, yet both presses make the main text follow its
// end, so follows is 2.
TEST_F(buttons_gui, command_button_sends_with_echo_and_follows) {
  auto* button = new quor_command_button(frame, editor, "Look", "look");
  button->set_geometry(10, 100, 97, 26);
  press(button);
  auto* empty = new quor_command_button(frame, editor, "Nothing", "");
  empty->set_geometry(10, 130, 97, 26);
  press(empty);
  EXPECT_EQ(editor.sent, std::vector<std::string>({"echo:look"}));
  EXPECT_EQ(editor.follows, 2);
}

// Key index 2 sends "f03" without echo. Once disconnected it sends nothing but still makes the
// main text follow.
TEST_F(buttons_gui, function_key_sends_its_name_while_connected) {
  auto* key = new quor_fkey_button(frame, editor, 2);
  key->set_geometry(10, 160, 41, 41);
  press(key);
  editor.connected = false;
  press(key);
  EXPECT_EQ(editor.sent, std::vector<std::string>({"quiet:f03"}));
  EXPECT_EQ(editor.follows, 2);
}

// The 12 hint buttons stay hidden until place() gives them an area. Shown buttons then stack from
// 16 pixels below the top, 49 pixels apart, skipping hidden ones. That is why buttons 1 and 4 take
// the first two slots after "bclear" hides everything and b2 and b5 fill them.
TEST_F(buttons_gui, hint_bar_places_and_fills_its_buttons) {
  quor_hint_buttons bar(frame, editor, std::make_unique<hint_buttons_controller>());
  hint_buttons_controller& hints = bar.controller();
  tag_router tags;
  panel_services services;
  attach_for_test(hints, tags, services);
  std::vector<wxWindow*> buttons = children_named("hint button");
  ASSERT_EQ(buttons.size(), 12u);
  // Hidden until placed, though "Connect" and "Quit" are set.
  EXPECT_FALSE(buttons[0]->IsShown());
  hints.place(500, 134, 97, 400);
  EXPECT_TRUE(buttons[0]->IsShown());
  EXPECT_EQ(buttons[0]->GetPosition(), wxPoint(500, 150));
  EXPECT_EQ(buttons[11]->GetPosition(), wxPoint(500, 199));
  EXPECT_EQ(buttons[0]->GetSize(), wxSize(97, 26));

  tags.route(tag_data{"bclear", "", 0});
  for (wxWindow* b : buttons) EXPECT_FALSE(b->IsShown());
  // The tag text holds the label before the newline and the command after it.
  tags.route(tag_data{"b2", "Kill\nkill wolf", 14});
  tags.route(tag_data{"b5", "Rest\nrest", 9});
  EXPECT_EQ(buttons[1]->GetPosition(), wxPoint(500, 150));
  EXPECT_EQ(buttons[4]->GetPosition(), wxPoint(500, 199));
  EXPECT_EQ(static_cast<quor_button*>(buttons[1])->get_label(), "Kill");
  EXPECT_EQ(face(buttons[1]), (*active_button_theme)[button_theme::highlighted_fill]);
  press(buttons[1]);
  EXPECT_EQ(editor.sent, std::vector<std::string>({"echo:kill wolf"}));

  hints.hide();
  for (wxWindow* b : buttons) EXPECT_FALSE(b->IsShown());
  hints.on_connection(connection_event::dropped);
  EXPECT_FALSE(buttons[0]->IsShown());
}

// The 11 direction buttons keep fixed 31 by 31 slots, with Down at the left and Up 49 pixels right
// on the top row. Before any "dirs" tag every button shows the disabled face and sends nothing.
TEST_F(buttons_gui, direction_bar_follows_dirs) {
  quor_direction_buttons bar(frame, editor, std::make_unique<direction_buttons_controller>());
  direction_buttons_controller& directions = bar.controller();
  tag_router tags;
  panel_services services;
  attach_for_test(directions, tags, services);
  std::vector<wxWindow*> buttons = children_named("direction button");
  ASSERT_EQ(buttons.size(), 11u);
  directions.place(600, 2, 97, 130);
  EXPECT_EQ(buttons[10]->GetPosition(), wxPoint(600, 2));   // Down
  EXPECT_EQ(buttons[9]->GetPosition(), wxPoint(649, 2));    // Up
  EXPECT_EQ(buttons[1]->GetPosition(), wxPoint(633, 35));   // N
  EXPECT_EQ(buttons[8]->GetSize(), wxSize(31, 31));
  const button_theme& theme = *active_button_theme;
  EXPECT_EQ(face(buttons[1]), theme[button_theme::disabled_fill]);
  press(buttons[1]);
  EXPECT_TRUE(editor.sent.empty());

  // After "dirs", buttons with no exit show the plain face yet still send their direction, as the
  // press on S shows.
  tags.route(tag_data{"dirs", "on AB", 5});
  EXPECT_EQ(face(buttons[1]), theme[button_theme::highlighted_fill]);  // N: an exit
  EXPECT_EQ(face(buttons[7]), theme[button_theme::plain_fill]);        // S: none
  EXPECT_EQ(face(buttons[4]), theme[button_theme::highlighted_fill]);  // Out: always
  press(buttons[1]);
  press(buttons[7]);
  EXPECT_EQ(editor.sent, std::vector<std::string>({"echo:north", "echo:south"}));

  directions.on_connection(connection_event::dropped);
  EXPECT_EQ(face(buttons[1]), theme[button_theme::disabled_fill]);
  directions.hide();
  EXPECT_FALSE(buttons[1]->IsShown());
}

// The 8 keys start 3 pixels inside the area and repeat every 44 pixels: a 41-pixel key plus a
// 3-pixel gap.
TEST_F(buttons_gui, fkey_bar_places_its_keys) {
  quor_fkey_manager bar(frame, editor, std::make_unique<fkey_buttons_controller>());
  fkey_buttons_controller& keys = bar.controller();
  tag_router tags;
  panel_services services;
  attach_for_test(keys, tags, services);
  std::vector<wxWindow*> found = children_named("quor fkey button");
  ASSERT_EQ(found.size(), 8u);
  keys.place(164, 500, 358, 46);
  EXPECT_TRUE(found[0]->IsShown());
  EXPECT_EQ(found[0]->GetPosition(), wxPoint(167, 503));
  EXPECT_EQ(found[7]->GetPosition(), wxPoint(167 + 7 * 44, 503));
  EXPECT_EQ(found[7]->GetSize(), wxSize(41, 41));
  const button_theme& theme = *active_button_theme;
  // Unlabelled before login: the disabled set's face; labelled while playing: highlighted.
  EXPECT_EQ(face(found[1]), theme[button_theme::disabled_fill]);
  // A "bf2" tag labels key index 1, which switches it to the highlighted face. A dropping
  // connection takes it back to disabled.
  tags.route(tag_data{"bf2", "Heal", 4});
  EXPECT_EQ(face(found[1]), theme[button_theme::highlighted_fill]);
  keys.on_connection(connection_event::dropping);
  EXPECT_EQ(face(found[1]), theme[button_theme::disabled_fill]);
  keys.hide();
  EXPECT_FALSE(found[1]->IsShown());
}

}  // namespace
