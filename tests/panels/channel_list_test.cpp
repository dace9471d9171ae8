/*
 * Exercises channel_list, which keeps named channels in byte order and makes "(all)" plus each
 * diverted channel on demand through a page factory. It sends text written between
 * set_divert_channel and clear_divert_channel to the diverted channel and to "(all)". It also
 * tracks selected and unseen marks for each channel across two sets of tabs. The doubles record
 * what each page receives and the last marks pushed to it, so tests can check that the list's
 * flags and the tab's look agree. The last test drives the same list through channel_diversion,
 * which decides whether diverted text also reaches a main text_output.
 */
#include "panels/channel_window/channel_list.h"

#include "panels/channel_window/channel_diversion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/log_capture.h"
#include "support/text_doubles.h"

namespace {

// A channel_page double that keeps every text written to it in out and the marks from the latest
// marks_changed call.
class recording_page : public channel_page {
 public:
  text_output& text() override { return out; }
  // Each call overwrites both flags, so only the most recent pair is kept and compared by
  // expect_tabs_follow.
  void marks_changed(bool now_selected, bool now_unseen) override {
    selected = now_selected;
    unseen = now_unseen;
  }
  text_collector out;
  // What the tab shows; starts as a plain tab.
  bool selected = false;
  bool unseen = false;
};

// Records each requested page in creation order, appending " (combined)" when is_all is set. For
// example, the first divert yields "(all) (combined)" then "chat".
class page_maker : public channel_page_factory {
 public:
  std::unique_ptr<channel_page> make_page(const char* name, bool is_all) override {
    made.push_back(std::string(name) + (is_all ? " (combined)" : ""));
    return std::make_unique<recording_page>();
  }
  std::vector<std::string> made;
};

// The cast back to recording_page holds only because page_maker builds every page as one.
std::string received(const channel_list::channel* c) {
  return static_cast<recording_page*>(c->page.get())->out.received;
}

std::vector<std::string> names(const channel_list& list) {
  std::vector<std::string> out;
  for (const auto& c : list.channels()) out.push_back(c->name);
  return out;
}

// Every tab shows its channel's marks.
void expect_tabs_follow(const channel_list& list) {
  for (const auto& c : list.channels()) {
    auto* page = static_cast<recording_page*>(c->page.get());
    // Streaming the name makes a failure report which channel's tab disagreed.
    EXPECT_EQ(c->selected, page->selected) << c->name;
    EXPECT_EQ(c->unseen, page->unseen) << c->name;
  }
}

// Brackets one write with a divert and an undivert. strlen means the text must be NUL-terminated
// and cannot carry a zero byte.
void say(channel_list& list, const char* channel, const char* text) {
  list.set_divert_channel(channel);
  list.display_socket_data(text, (int)strlen(text));
  list.clear_divert_channel();
}

class channel_list_test : public ::testing::Test {
 protected:
  // Sets the global debug_level to 3 before each test, so the tests can count logged errors
  // through log.
  channel_list_test() { debug_level = 3; }
  page_maker maker;
  // maker is declared before list, so it is built first and destroyed after the list that holds a
  // reference to it.
  channel_list list{maker};
  log_capture log;
};

// On an empty list, the first divert builds "(all)" before the named channel. "(all)" becomes
// current and selected even though text is now headed for "chat".
TEST_F(channel_list_test, first_divert_makes_all_then_the_channel_and_shows_all) {
  list.set_divert_channel("chat");
  EXPECT_EQ((std::vector<std::string>{"(all) (combined)", "chat"}), maker.made);
  EXPECT_EQ((std::vector<std::string>{"(all)", "chat"}), names(list));
  EXPECT_STREQ("(all)", list.current_channel()->name);
  EXPECT_TRUE(list.current_channel()->selected);
  EXPECT_STREQ("chat", list.divert_channel()->name);
  expect_tabs_follow(list);
}

// Byte order: "(" before capitals before lower case.
TEST_F(channel_list_test, channels_stay_in_byte_order) {
  // "chat" given twice and "(all)" given by name add nothing new, so five names remain.
  for (const char* name : {"chat", "Auction", "zeta", "Bard", "(all)", "chat"}) list.set_divert_channel(name);
  EXPECT_EQ((std::vector<std::string>{"(all)", "Auction", "Bard", "chat", "zeta"}), names(list));
}

TEST_F(channel_list_test, text_reaches_the_channel_and_all_and_marks_unseen_tabs) {
  say(list, "chat", "hello\n");
  channel_list::channel* chat = list.find("chat");
  channel_list::channel* all = list.all_channel();
  EXPECT_EQ("hello\n", received(chat));
  EXPECT_EQ("hello\n", received(all));
  // "(all)" is shown, so only the chat tab turns red.
  EXPECT_TRUE(chat->unseen);
  EXPECT_FALSE(all->unseen);
  // Selecting a channel clears its unseen mark and moves selected from "(all)" to it.
  list.select("chat");
  EXPECT_FALSE(chat->unseen);
  EXPECT_TRUE(chat->selected);
  EXPECT_FALSE(all->selected);
  // With "chat" shown, new text now marks "(all)" unseen instead.
  say(list, "chat", "again\n");
  EXPECT_FALSE(chat->unseen);
  EXPECT_TRUE(all->unseen);
  expect_tabs_follow(list);
}

// Diverting to "(all)" makes only that one channel, and the text lands once rather than once for
// the channel and again for "(all)".
TEST_F(channel_list_test, divert_to_all_itself_shows_the_text_once) {
  say(list, "(all)", "x");
  EXPECT_EQ(1u, list.channels().size());
  EXPECT_EQ("x", received(list.all_channel()));
}

TEST_F(channel_list_test, undivert_and_text_without_a_channel_log_and_change_nothing) {
  // With no channels, both the undivert and the write log an error and create nothing.
  list.clear_divert_channel();
  EXPECT_EQ(1, log.count("Error in quor_channel_window::clear_divert_channel(), null divert channel?\n"));
  list.display_socket_data("lost", 4);
  EXPECT_EQ(1, log.count("Error in quor_channel_window::display_socket_data(), null divert channel?\n"));
  EXPECT_TRUE(list.channels().empty());
  // Twice in a row: the second one logs.
  log.clear();
  list.set_divert_channel("chat");
  list.clear_divert_channel();
  EXPECT_EQ(0, log.count("clear_divert_channel"));
  list.clear_divert_channel();
  EXPECT_EQ(1, log.count("clear_divert_channel"));
}

TEST_F(channel_list_test, long_names_are_cut_and_found_again_by_their_first_39_bytes) {
  std::string long_name(6000, 'n');
  list.set_divert_channel(long_name.c_str());
  EXPECT_EQ(std::string(39, 'n'), list.divert_channel()->name);
  EXPECT_TRUE(log.contains("Error in safe_strcpy(), src overflow. String was: ->"));
  std::string other_tail = std::string(39, 'n') + "different tail";
  list.set_divert_channel(other_tail.c_str());
  // "(all)" plus one cut channel: the second name cuts to the same 39 bytes, so it is found
  // instead of added.
  EXPECT_EQ(2u, list.channels().size());
  list.set_divert_channel(std::string(39, 'n').c_str());
  EXPECT_EQ(2u, list.channels().size());
}

TEST_F(channel_list_test, channels_past_the_bound_go_to_all_and_log_once) {
  // Each of the 10000 names is distinct, so the list fills to max_channels, counting "(all)", and
  // later names make no channel.
  for (int i = 0; i < 10000; i++) say(list, ("ch" + std::to_string(i)).c_str(), "t");
  EXPECT_EQ((size_t)channel_list::max_channels, list.channels().size());
  EXPECT_EQ(1, log.count("more than"));
  // Nothing is lost: every line reached "(all)".
  EXPECT_EQ(std::string(10000, 't'), received(list.all_channel()));
  // Known channels still get their own text.
  say(list, "ch0", "u");
  // "t" from the loop then "u": a channel made before the bound keeps receiving its own text.
  EXPECT_EQ("tu", received(list.find("ch0")));
}

// Flipping both channels into set 1 leaves set 0 with no current channel. Switching to set 1 makes
// "(all)" current, and switching back returns to null.
TEST_F(channel_list_test, moving_every_channel_to_the_other_set_leaves_the_shown_set_empty) {
  list.set_divert_channel("chat");
  list.flip_set(list.find("chat"));
  list.flip_set(list.find("(all)"));
  EXPECT_EQ(0, list.count_in_set(0));
  EXPECT_EQ(nullptr, list.current_channel());
  list.switch_sets();
  EXPECT_EQ(1, list.shown_set());
  EXPECT_STREQ("(all)", list.current_channel()->name);
  list.switch_sets();
  EXPECT_EQ(nullptr, list.current_channel());
  // A new channel joins the set that is shown and becomes current there.
  list.set_divert_channel("newbie");
  EXPECT_EQ(0, list.find("newbie")->set);
  EXPECT_STREQ("newbie", list.current_channel()->name);
}

TEST_F(channel_list_test, switching_sets_brings_back_that_sets_current_channel) {
  // With "(all)", these start in set 0. Flipping b and c leaves a alone there, and each set then
  // remembers its own current channel.
  for (const char* name : {"a", "b", "c"}) list.set_divert_channel(name);
  list.flip_set(list.find("b"));
  list.flip_set(list.find("c"));
  list.select("a");
  list.switch_sets();
  list.select("c");
  list.switch_sets();
  EXPECT_STREQ("a", list.current_channel()->name);
  list.switch_sets();
  EXPECT_STREQ("c", list.current_channel()->name);
  expect_tabs_follow(list);
}

TEST_F(channel_list_test, clearing_starts_again_with_all) {
  say(list, "chat", "x");
  // clear_all removes "(all)" too, so the next divert must build it again before "chat".
  list.clear_all();
  EXPECT_TRUE(list.channels().empty());
  EXPECT_EQ(nullptr, list.current_channel());
  // No channels means no divert channel, so the write only logs.
  list.display_socket_data("y", 1);
  EXPECT_TRUE(log.contains("display_socket_data(), null divert channel"));
  list.set_divert_channel("chat");
  EXPECT_EQ((std::vector<std::string>{"(all)", "chat"}), names(list));
}

TEST_F(channel_list_test, diverted_text_reaches_the_main_text_when_the_window_is_off_or_duplicating) {
  struct dupe_case {
    bool enabled, duplicate, main_gets_it;
  };
  // Main gets the text in every case except when the window is enabled and not duplicating.
  const dupe_case cases[] = {{true, false, false}, {true, true, true}, {false, false, true}, {false, true, true}};
  for (const dupe_case& c : cases) {
    text_collector main;
    // channel_diversion calls this lambda to decide; it reads c by reference from the loop.
    channel_diversion diversion(list, main, [&] { return channel_text_to_main(c.enabled, c.duplicate); });
    int changes = 0;
    // changes is checked after list.clear_all(), which is called on the list itself, and must read
    // 1 for the whole round.
    diversion.channels_changed = [&] { changes++; };
    diversion.set_divert_channel("chat");
    diversion.channel_output().display_socket_data("hi\n", 3);
    diversion.clear_divert_channel();
    EXPECT_EQ(c.main_gets_it ? "hi\n" : "", main.received) << c.enabled << c.duplicate;
    // Resets the shared list so that each case again starts from empty and again creates "(all)"
    // and "chat".
    list.clear_all();
    EXPECT_EQ(1, changes);
  }
}

}  // namespace
