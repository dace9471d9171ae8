#include "display/text_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/text_scroll.h"
#include "display/text_store.h"
#include "display/text_test_support.h"

namespace {

struct search_fixture : ::testing::Test {
  text_store store;
  void SetUp() override {
    set_fixed_widths(store, 10, 10);
    store.set_window_size(1000, 100);  // 100 characters a line
  }
  // Every match of a search from the bottom, in the order found.
  std::vector<std::string> all_matches(const std::string& text) {
    scrollback_search search;
    search.start(text);
    std::vector<std::string> found;
    text_match m;
    for (int i = 0; i < 100 && search.find_previous(store, &m); i++)
      found.push_back(std::to_string(m.line) + ":" + std::to_string(m.offset));
    return found;
  }
};

TEST_F(search_fixture, BackwardsFromTheBottomThenEachOneBefore) {
  store.append_text("a cat\nno\nCAT and cat\nend");
  EXPECT_EQ(all_matches("cat"), (std::vector<std::string>{"2:8", "2:0", "0:2"}));
  // Overlapping matches in one line are each found.
  store.append_text("\naaaa");
  EXPECT_EQ(all_matches("aa"), (std::vector<std::string>{"4:2", "4:1", "4:0"}));
}

TEST_F(search_fixture, EdgesOfTheText) {
  store.append_text("cat\nxx\ncat");
  const struct {
    const char* text;
    std::vector<std::string> found;
  } cases[] = {
      {"cat", {"2:0", "0:0"}},  // the first and the open last line
      {"cat\n", {}},            // a match never spans a line end
      {"catx", {}},             // longer than any line's rest
      {"", {}},                 // nothing to find
      {"x", {"1:1", "1:0"}},
  };
  for (const auto& c : cases) EXPECT_EQ(all_matches(c.text), c.found) << c.text;
}

TEST_F(search_fixture, NoneLeftKeepsThePlaceAndANewTextStartsAtTheBottom) {
  store.append_text("one\ntwo\none");
  scrollback_search search;
  search.start("one");
  text_match m;
  ASSERT_TRUE(search.find_previous(store, &m));
  ASSERT_TRUE(search.find_previous(store, &m));
  EXPECT_EQ(m.line, 0);
  EXPECT_FALSE(search.find_previous(store, &m));
  search.start("two");
  ASSERT_TRUE(search.find_previous(store, &m));
  EXPECT_EQ(m.line, 1);
  search.end();
  EXPECT_FALSE(search.find_previous(store, &m));
}

// A cleared store leaves the last match past the end: the next find starts at the bottom.
TEST_F(search_fixture, AfterTheTextWasClearedTheSearchStartsAgain) {
  store.append_text("x\nx\nx\nneedle");
  scrollback_search search;
  search.start("needle");
  text_match m;
  ASSERT_TRUE(search.find_previous(store, &m));
  EXPECT_EQ(m.line, 3);
  store.clear_text();
  store.append_text("needle");
  ASSERT_TRUE(search.find_previous(store, &m));
  EXPECT_EQ(m.line, 0);
}

// The found line is brought into the middle of a held view.
TEST(text_scroll_show_line, HoldsTheViewWithTheLineInSight) {
  text_store store;
  set_fixed_widths(store, 10, 10);
  store.set_window_size(1000, 100);  // ten lines
  std::string text;
  for (int i = 0; i < 200; i++) text += "line " + std::to_string(i) + "\n";
  store.append_text(text.c_str());
  text_scroll_hooks hooks;
  text_scroll scroll(store, hooks);
  scroll.position_at_end();
  int visible = get_visible_line_count(store);
  for (int line : {0, 3, 100, 199, 200}) {
    scroll.show_line(line);
    int last = store.view_line;
    EXPECT_LE(last - visible + 1, line) << line;
    EXPECT_GE(last, line) << line;
    if (line < 190) {
      EXPECT_FALSE(scroll.following) << line;
    }
  }
}

}  // namespace
