// The channel window's controller without the toolkit: tabs, pages and the paging button in memory.
#include "panels/channel_window/channel_window_controller.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "config/vconfig.h"
#include "net/redirect_display.h"
#include "net/tag_router.h"
#include "panels/panel_keys.h"
#include "support/text_doubles.h"

namespace {

// A channel_window_page double that keeps the last rects and visibility given to it and counts
// refreshes, font changes and selection resets. follows starts true and follow_end sets it back.
class memory_page : public channel_window_page {
 public:
  text_output& text() override { return out; }
  void place_tab(const strip_rect& at) override { tab_at = at; }
  void place_page(const strip_rect& at) override { page_at = at; }
  void show(bool tab, bool page) override {
    tab_shown = tab;
    page_shown = page;
  }
  void refresh_looks() override { refreshes++; }
  void text_font_changed() override { font_changes++; }
  bool following() override { return follows; }
  void follow_end() override { follows = true; }
  void reset_selection() override { selection_resets++; }

  text_collector out;
  strip_rect tab_at, page_at;
  bool tab_shown = false, page_shown = false;
  bool follows = true;
  int refreshes = 0, font_changes = 0, selection_resets = 0;
};

// The view double: make_page files each page under its name, placeholder always returns the one
// blank page, and tab_text_size reports a fixed 126 by 14.
class memory_strip : public channel_window_view {
 public:
  std::unique_ptr<channel_window_page> make_page(const char* name, bool) override {
    auto made = std::make_unique<memory_page>();
    pages[name] = made.get();
    return made;
  }
  channel_window_page& placeholder() override { return blank; }
  void place_paging_button(const strip_rect& at) override { paging_at = at; }
  void show_paging_button(bool shown) override { paging_shown = shown; }
  void set_paging_look(int state) override { paging_look = state; }
  void refresh_paging_looks() override {}
  // Fixed text size: with tabs 14 + 4 high, the placeholder page starts 14 + 4 + 1 down, as
  // checked below.
  void tab_text_size(int* width, int* height) override {
    *width = 126;
    *height = 14;
  }
  void focus_main() override { focus_returns++; }

  std::map<std::string, memory_page*> pages;
  memory_page blank;
  strip_rect paging_at;
  // Starts true, so a later false proves the controller hid the button.
  bool paging_shown = true;
  int paging_look = 0;
  int focus_returns = 0;
};

class ChannelWindowController : public ::testing::Test {
 protected:
  // The view is handed over before attach, so whatever attach pushes to the view lands in strip.
  void SetUp() override {
    config.setup_default_config("Tester");
    config.set_channel_window_enable(1);
    controller.set_view(&strip);
    panel_context context{tags, services, config, keys};
    controller.attach(context);
  }
  // "chdiv", the text, "chudiv", as the dispatch drives the diversion.
  void divert(const char* channel, const std::string& text) {
    // Calls the diversion that attach left in services, in the same order as the divert tags:
    // divert, write, undivert.
    services.channel->set_divert_channel(channel);
    services.channel->channel_output().display_socket_data(text.c_str(), (int)text.size());
    services.channel->clear_divert_channel();
  }
  memory_page& page(const char* name) { return *strip.pages.at(name); }

  VConfig config{std::string()};
  tag_router tags;
  panel_services services;
  panel_keys keys;
  memory_strip strip;
  text_collector main_text;
  // main_text receives the diverted text whenever the window is off or duplicating.
  channel_window_controller controller{main_text};
};

TEST_F(ChannelWindowController, TheStripAsksForItsShareOnlyWhileACharacterPlaysWithItOn) {
  struct case_row {
    connection_event event;
    int enabled;
    bool wanted;
  } cases[] = {
      {connection_event::connected, 1, false},
      {connection_event::playing, 1, true},
      {connection_event::playing, 0, false},
      {connection_event::dropped, 1, true},
      {connection_event::dropping, 1, false},
  };
  // Rows run in order on one controller. Only playing or dropped with the window enabled asks for
  // the channel_strip slot at 25 pixels; connected and dropping ask for nothing.
  for (const case_row& c : cases) {
    config.set_channel_window_enable(c.enabled);
    controller.on_connection(c.event);
    layout_request wanted = controller.wanted();
    EXPECT_EQ(wanted.slot, c.wanted ? layout_slot::channel_strip : layout_slot::none) << (int)c.event;
    EXPECT_EQ(wanted.height, c.wanted ? 25 : 0);
  }
}

TEST_F(ChannelWindowController, ThePlaceholderShowsUntilAChannelComes) {
  // Hidden from the start.
  EXPECT_FALSE(strip.blank.tab_shown);
  EXPECT_FALSE(strip.paging_shown);
  // Until placed, nothing shows. Placing with no channels shows the placeholder's tab and page and
  // the paging button.
  controller.place(0, 0, 600, 120);
  EXPECT_TRUE(strip.blank.tab_shown);
  EXPECT_TRUE(strip.blank.page_shown);
  EXPECT_TRUE(strip.paging_shown);
  EXPECT_EQ(strip.blank.page_at.y, 14 + 4 + 1);

  // The first divert makes "(all)" and "gossip", so the placeholder hides.
  divert("gossip", "Hi\n");
  EXPECT_FALSE(strip.blank.tab_shown);
  EXPECT_FALSE(strip.blank.page_shown);
  EXPECT_TRUE(page("(all)").tab_shown);
  EXPECT_TRUE(page("gossip").tab_shown);
  // "(all)" came first and stays the shown page; the other tab follows it.
  EXPECT_TRUE(page("(all)").page_shown);
  EXPECT_FALSE(page("gossip").page_shown);
  EXPECT_GT(page("gossip").tab_at.x, page("(all)").tab_at.x);
  EXPECT_NE(page("gossip").out.received.find("Hi\n"), std::string::npos);
  // On with duplication (the default): the main text has it too.
  EXPECT_EQ(main_text.received, "Hi\n");

  // A tab press shows that channel's page and returns focus to the main window once.
  controller.tab_pressed("gossip");
  EXPECT_TRUE(page("gossip").page_shown);
  EXPECT_FALSE(page("(all)").page_shown);
  EXPECT_EQ(strip.focus_returns, 1);

  // The free paging button shows the other, empty set: the placeholder again.
  controller.paging_pressed();
  // Look 1 means set 1 is shown; pressing again returns to set 0 and look 0.
  EXPECT_EQ(strip.paging_look, 1);
  EXPECT_FALSE(page("gossip").tab_shown);
  EXPECT_TRUE(strip.blank.tab_shown);
  controller.paging_pressed();
  EXPECT_EQ(strip.paging_look, 0);
  // A tab's own paging button moves its channel to the other set.
  controller.tab_paging_pressed("gossip");
  EXPECT_FALSE(page("gossip").tab_shown);
  EXPECT_TRUE(page("(all)").tab_shown);

  // hide takes down every tab and the paging button.
  controller.hide();
  EXPECT_FALSE(page("(all)").tab_shown);
  EXPECT_FALSE(strip.paging_shown);
}

TEST_F(ChannelWindowController, TheFramesServicesReachTheCurrentPage) {
  // Without channels: the placeholder page.
  strip.blank.follows = false;
  EXPECT_FALSE(services.channel_following());
  services.channel_follow_end();
  EXPECT_TRUE(strip.blank.follows);

  divert("gossip", "Hi\n");
  page("(all)").follows = false;
  EXPECT_FALSE(services.channel_following());
  services.channel_reset_selection();
  EXPECT_EQ(page("(all)").selection_resets, 1);

  // A text font change reaches each page and the placeholder once; the button font change
  // refreshes each page's looks once.
  controller.on_text_font();
  controller.on_button_font();
  EXPECT_EQ(page("gossip").font_changes, 1);
  EXPECT_EQ(strip.blank.font_changes, 1);
  EXPECT_EQ(page("gossip").refreshes, 1);

  controller.place(0, 0, 600, 120);
  // After a place, clearing empties the list and brings the placeholder's tab back.
  services.clear_channel_windows();
  EXPECT_TRUE(controller.channels().channels().empty());
  EXPECT_TRUE(strip.blank.tab_shown);
}

TEST_F(ChannelWindowController, TextGoesToTheMainTextWhileTheWindowIsOffOrDuplicates) {
  struct case_row {
    int enabled;
    int duplicate;
    bool in_main;
  } cases[] = {{1, 1, true}, {1, 0, false}, {0, 0, true}, {0, 1, true}};
  // Rows share one controller and its channels; only main_text is cleared. Text stays out of main
  // only when the window is enabled and not duplicating.
  for (const case_row& c : cases) {
    config.set_channel_window_enable(c.enabled);
    config.set_channel_window_dupe(c.duplicate);
    main_text.received.clear();
    divert("gossip", "Hi\n");
    EXPECT_EQ(main_text.received == "Hi\n", c.in_main) << c.enabled << c.duplicate;
  }
}

TEST_F(ChannelWindowController, CtrlShiftPlusAndMinusStepItsHeightWithinTenToEighty) {
  ASSERT_STREQ(keys.name_of({'+', true}), "channel_window.taller");
  ASSERT_STREQ(keys.name_of({'-', true}), "channel_window.shorter");
  struct case_row {
    char key;
    int before;
    int after;
  } cases[] = {
      {'+', 25, 30}, {'+', 78, 80}, {'+', 80, 80}, {'-', 25, 20}, {'-', 12, 10},
      // A height outside the bounds (an edited file) never moves further out, and only a step up
      // from below brings it in.
      {'-', 5, 5},   {'+', 5, 10},  {'+', 95, 95}, {'-', 95, 95},
  };
  // Steps of 5, clamped to 10..80: 78 + 5 = 83 gives 80, and 12 - 5 = 7 gives 10. From 5, '-'
  // stays at 5 and '+' lands on 10; 95 stays in both directions.
  for (const case_row& c : cases) {
    config.set_channel_window_height(c.before);
    // press returns true when a binding took the key.
    EXPECT_TRUE(keys.press({c.key, true}));
    EXPECT_EQ(config.get_channel_window_height(), c.after) << c.key << " from " << c.before;
  }
  // Unshifted, the keys are the text font's.
  EXPECT_FALSE(keys.press({'+', false}));
}

}  // namespace
