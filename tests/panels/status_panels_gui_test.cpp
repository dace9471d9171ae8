// The status panels' windows on a private X display: the tags reach the models through the
// router, the panels show and hide with the connection, the border flash runs on the animation
// list, and the status bar follows and releases the main text's scroll lock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <wx/app.h>
#include <wx/frame.h>

#include "config/vconfig.h"
#include "display/animation_list.h"
#include "display/wx/quor_bitmap.h"
#include "display/wx/quor_font.h"
#include "display/wx/quor_images.h"
#include "display/wx/quor_main_window.h"
#include "display/redraw_queue.h"
#include "net/tag_router.h"
#include "panels/panel_names.h"
#include "panels/status_bar/wx/quor_status_bar.h"
#include "panels/status_display/wx/quor_status_display.h"
#include "panels/attach_for_test.h"

namespace {

// Reads one pixel of a bitmap through its pixel view, picking the three channels by pixel_view's
// offsets, so a test can compare it with a named quor_rgb colour.
quor_rgb pixel(const quor_bitmap* bitmap, int x, int y) {
  const uint8_t* p = bitmap->pixels().at(x, y);
  return quor_rgb(p[pixel_view::red_offset], p[pixel_view::green_offset], p[pixel_view::blue_offset]);
}

// The tag's length is taken from a std::string built from data, so data must end in a NUL and an
// empty data gives length 0, as the "ncombat" tag uses; a tag the router does not take fails the
// test with the tag's name.
void route(const tag_router& router, const char* name, const char* data) {
  tag_data tag{name, data, (int)std::string(data).size()};
  EXPECT_TRUE(router.route(tag)) << name;
}

// Each test gets a fresh frame holding the main text window, the status display and the status
// bar, with both panels attached to this fixture's own router and services, so routed tags and
// connection events reach only these two panels.
class StatusPanelsGui : public ::testing::Test {
 protected:
  void SetUp() override {
    // A character's settings with their defaults: every bar on.
    VConfig::instance().select_char_config("Tester");
    // Images are loaded before any panel is built; the scroll-lock test reads the padlock from
    // them.
    load_compiled_images();
    frame = new wxFrame(nullptr, wxID_ANY, "status panels test", wxPoint(0, 0), wxSize(1000, 400));
    font = new quor_font(8, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
    text = new quor_main_window(frame, font);
    // The three windows are stacked without overlap, all 984 wide: text rows 0 to 299, display
    // rows 300 to 341, bar rows 342 to 362.
    text->set_geometry(0, 0, 984, 300);
    display = new quor_status_display(frame, std::make_unique<status_display_controller>());
    bar = new quor_status_bar(frame, text, std::make_unique<status_bar_controller>());
    attach_for_test(display->controller(), router, services);
    attach_for_test(bar->controller(), router, services);
    display->controller().place(0, 300, 984, 42);
    bar->controller().place(0, 342, 984, 21);
    frame->Show(true);
    // Yields until the text window is on screen, at most 50 times, so a display that never maps
    // the frame cannot hang the test.
    for (int i = 0; i < 50 && !text->IsShownOnScreen(); i++) wxTheApp->Yield(true);
  }
  void TearDown() override {
    // Destroy only queues the frame and its children for deletion; the yield lets that run, and
    // the font goes last because the text window was built with it.
    frame->Destroy();
    wxTheApp->Yield(true);
    delete font;
  }

  tag_router router;
  panel_services services;
  wxFrame* frame = nullptr;
  quor_font* font = nullptr;
  quor_main_window* text = nullptr;
  quor_status_display* display = nullptr;
  quor_status_bar* bar = nullptr;
};

TEST_F(StatusPanelsGui, TagsReachTheModels) {
  EXPECT_STREQ(display->controller().name(), panel_names::status_display);
  EXPECT_STREQ(bar->controller().name(), panel_names::status_bar);
  // The display keeps the first hp figure as hp and the sixth as move_max, here 60 and 100.
  route(router, "hp", "60 120 20 80 75 100");
  route(router, "enemyhp", "40 a grey wolf");
  route(router, "xpp", "300 900");
  // One icon per character of "10001": icons 0 and 4 on, icon 1 off.
  route(router, "icons", "10001");
  // The time text is what follows the third number, "7:30 am".
  route(router, "skystate", "101 3 450 7:30 am");
  // With one answered ping of 42 the average is 42.
  router.ping_answered(42);
  EXPECT_EQ(display->state().hp, 60);
  EXPECT_EQ(display->state().move_max, 100);
  EXPECT_EQ(display->state().enemy_percent, 40);
  EXPECT_STREQ(display->state().enemy_name.contents(), "a grey wolf");
  EXPECT_EQ(display->state().experience[0], 900);
  EXPECT_TRUE(bar->state().icons[0]);
  EXPECT_FALSE(bar->state().icons[1]);
  EXPECT_TRUE(bar->state().icons[4]);
  EXPECT_STREQ(bar->state().time_text.contents(), "7:30 am");
  EXPECT_EQ(bar->state().ping_average, 42);
  // The end of a fight takes the enemy away.
  route(router, "ncombat", "");
  // -1 marks no enemy.
  EXPECT_EQ(display->state().enemy_percent, -1);
  // A named enemy shows the display while any bar is switched on.
  EXPECT_TRUE(display->IsShown());
}

TEST_F(StatusPanelsGui, ConnectionShowsAndResets) {
  display->controller().on_connection(connection_event::dropping);
  bar->controller().on_connection(connection_event::dropping);
  EXPECT_FALSE(display->IsShown());
  EXPECT_FALSE(bar->IsShown());
  // This hp tag comes in while disconnected; the -1 read after the later drop shows that dropping
  // clears what was held.
  route(router, "hp", "1 2 3 4 5 6");
  display->controller().on_connection(connection_event::playing);
  bar->controller().on_connection(connection_event::playing);
  EXPECT_TRUE(display->IsShown());
  EXPECT_TRUE(bar->IsShown());
  display->controller().on_connection(connection_event::dropping);
  bar->controller().on_connection(connection_event::dropping);
  EXPECT_FALSE(display->IsShown());
  EXPECT_FALSE(bar->IsShown());
  EXPECT_EQ(display->state().hp, -1);
  EXPECT_EQ(bar->state().ping_count, 0);
}

TEST_F(StatusPanelsGui, FlashBlinksTheBorderFor16Steps) {
  display->controller().on_connection(connection_event::playing);
  // Back buffers are read only after the requested redraws are painted, so the pixels show the
  // panel's present state; before a flash column 0 of the border is white and column 1 grey.
  paint_requested_redraws();
  EXPECT_EQ(pixel(display->back_buffer(), 0, 20), color_white);
  EXPECT_EQ(pixel(display->back_buffer(), 1, 20), color_grey128);
  // What the config command "status_bar flash" does to the panel it names.
  display->controller().flash();
  EXPECT_TRUE(animation_listed(display));
  paint_requested_redraws();
  // 16 steps left: dark first.
  EXPECT_EQ(pixel(display->back_buffer(), 0, 20), color_black);
  EXPECT_EQ(pixel(display->back_buffer(), 500, 0), color_black);
  // Ten ticks of 20 turn the border white in both columns; 150 more ticks, 160 in all, take the
  // display off the animation list and bring back the resting white and grey border.
  for (int tick = 0; tick < 10; tick++) animation_tick(20);
  paint_requested_redraws();
  EXPECT_EQ(pixel(display->back_buffer(), 0, 20), color_white);
  EXPECT_EQ(pixel(display->back_buffer(), 1, 20), color_white);
  for (int tick = 0; tick < 150; tick++) animation_tick(20);
  paint_requested_redraws();
  EXPECT_FALSE(animation_listed(display));
  EXPECT_EQ(pixel(display->back_buffer(), 0, 20), color_white);
  EXPECT_EQ(pixel(display->back_buffer(), 1, 20), color_grey128);
}

TEST_F(StatusPanelsGui, ScrollLockShowsAndAClickReleasesIt) {
  bar->controller().on_connection(connection_event::playing);
  paint_requested_redraws();
  const quor_bitmap* lock = compiled_bitmap(image_padlock);
  ASSERT_NE(lock, nullptr);
  // The padlock sits flush with the bar's right edge, so its left edge is 984 minus its width.
  int lock_x = 984 - lock->GetWidth();
  // Counts non-black pixels in rows 2 to 18, from two pixels inside the lock's left edge to two
  // short of the bar's right edge; 0 means no lock is drawn.
  auto lock_pixels = [&] {
    int lit = 0;
    for (int y = 2; y < 19; y++)
      for (int x = lock_x + 2; x < 982; x++) lit += pixel(bar->back_buffer(), x, y) != color_black;
    return lit;
  };
  EXPECT_EQ(lock_pixels(), 0);
  // Holding the main text's view must make the bar ask for a redraw, and the repaint then shows
  // more than 20 lit lock pixels.
  text->hold_view();
  EXPECT_TRUE(redraw_requested(bar));
  paint_requested_redraws();
  EXPECT_GT(lock_pixels(), 20);
  // A left press on the lock: the main text follows its end again, and the lock goes.
  wxMouseEvent press(wxEVT_LEFT_DOWN);
  press.SetPosition(wxPoint(lock_x + 5, 10));
  press.m_leftDown = true;
  press.SetEventObject(bar);
  bar->GetEventHandler()->ProcessEvent(press);
  EXPECT_TRUE(text->scroll.following);
  paint_requested_redraws();
  EXPECT_EQ(lock_pixels(), 0);
}

}  // namespace
