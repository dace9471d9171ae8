// The backscroll keeps at most its limit of lines (and bytes): the oldest text goes first, and
// what refers to the kept text (colours, the selection, a held view, the record that a font
// change replays) still finds the same text after the cut.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/ansi_text_model.h"
#include "display/text_model_fixture.h"
#include "display/text_pointer.h"
#include "display/text_store.h"
#include "display/text_test_support.h"

namespace {

using lines = std::vector<std::string>;

std::string numbered(int n) { return "line " + std::to_string(n); }

struct limit_fixture : ::testing::Test {
  text_store store;
  void SetUp() override {
    set_fixed_widths(store, 10, 12);
    store.set_window_size(100000, 120);
  }
  size_t line_bound(uint32_t limit) const { return limit + limit / 8 + 2; }
  size_t byte_bound(uint32_t limit) const {
    size_t bytes = (size_t)limit * text_store::bytes_per_line;
    return bytes + bytes / 8 + text_store::max_append;
  }
};

// Lines in alternating colours, appended one by one, far past the limit.
TEST_F(limit_fixture, OldestLinesGoAndTheKeptOnesKeepTheirTextAndColour) {
  const uint32_t limit = 200;
  store.set_line_limit(limit);
  size_t most_lines = 0;
  for (int n = 0; n < 5000; n++) {
    store.set_text_colors(n % 2 ? quor_rgb{255, 0, 0} : quor_rgb{0, 0, 255}, quor_rgb{0, 0, 0});
    store.append_text((numbered(n) + "\n").c_str());
    most_lines = std::max(most_lines, (size_t)store.line_count() + 1);
  }
  EXPECT_LE(most_lines, line_bound(limit));
  EXPECT_GE((size_t)store.line_count(), (size_t)limit - 1);
  // Consecutive kept lines, ending with the last one appended, each in its own colour.
  int first = 5000 - store.line_count();
  for (int k = 0; k < store.line_count(); k++) {
    text_line line;
    ASSERT_TRUE(store.get_line(k, &line));
    ASSERT_EQ(std::string(line.text, line.length), numbered(first + k));
    EXPECT_TRUE(line.hard_newline);
    store.for_each_piece(line, [&](const char*, int, quor_rgb color) {
      EXPECT_EQ(color.red, (first + k) % 2 ? 255 : 0) << k;
    });
  }
  EXPECT_EQ(line_text(store, store.line_count()), "");
}

struct bound_case {
  const char* what;
  bool wrap;
  std::string piece;  // appended again and again
};

// However the text comes (short lines, long wrapped lines, one line without end that does
// not wrap), what the store keeps stays within its bounds and ends with the newest text.
TEST_F(limit_fixture, LinesAndBytesStayBounded) {
  const bound_case cases[] = {
      {"short lines", true, "a few words\n"},
      {"long lines that wrap", true, std::string(3000, 'w') + "\n"},
      {"one line that never ends nor wraps", false, std::string(5000, 'x')},
      {"empty lines", true, "\n\n\n\n\n\n\n\n"},
  };
  const uint32_t limit = 1000;
  for (const bound_case& c : cases) {
    SCOPED_TRACE(c.what);
    store.clear_text();
    store.set_wrapping(c.wrap);
    store.set_window_size(c.wrap ? 800 : 100000, 120);
    store.set_line_limit(limit);
    size_t most_lines = 0, most_bytes = 0;
    std::string tail;
    for (int n = 0; n < 2000; n++) {
      std::string piece = c.piece;
      piece[0] = (char)('A' + n % 26);
      store.append_text(piece.c_str());
      most_lines = std::max(most_lines, (size_t)store.line_count() + 1);
      most_bytes = std::max(most_bytes, (size_t)store.stored_bytes());
      tail = piece;
    }
    EXPECT_LE(most_lines, line_bound(limit) + c.piece.size());
    EXPECT_LE(most_bytes, byte_bound(limit));
    std::string kept(store.text_bytes().at(0), store.stored_bytes());
    ASSERT_GE(kept.size(), tail.size());
    EXPECT_EQ(kept.substr(kept.size() - tail.size()), tail);
    store.set_line_limit(0);
  }
}

struct recording_hooks : text_pointer_hooks {
  void set_clipboard_data(const std::string& text) override { copied = text; }
  std::string copied;
};

// A selection, and a view held on old text, move with their text when older lines go; a
// selection whose text went is dropped.
TEST_F(limit_fixture, SelectionAndHeldViewFollowTheirText) {
  recording_hooks hooks;
  text_pointer pointer(store, hooks);
  store.set_line_limit(100);
  for (int n = 0; n < 100; n++) store.append_text((numbered(n) + "\n").c_str());
  int first = 100 - store.line_count();
  auto line_of = [&](int n) { return n - first; };
  pointer.selection.active = true;
  pointer.selection.start = pointer.selection.anchor = text_position{line_of(90), 2};
  pointer.selection.end = pointer.selection.cursor = text_position{line_of(92), 5};
  ASSERT_TRUE(pointer.copy_selection_to_clipboard());
  const std::string selected = hooks.copied;
  store.hold = true;
  store.view_line = line_of(95);

  for (int n = 100; n < 150; n++) store.append_text((numbered(n) + "\n").c_str());
  ASSERT_GT(150 - store.line_count(), first) << "nothing was cut";
  ASSERT_TRUE(pointer.selection.active);
  hooks.copied.clear();
  ASSERT_TRUE(pointer.copy_selection_to_clipboard());
  EXPECT_EQ(hooks.copied, selected);
  EXPECT_EQ(line_text(store, store.view_line), numbered(95));

  for (int n = 150; n < 400; n++) store.append_text((numbered(n) + "\n").c_str());
  EXPECT_FALSE(pointer.selection.active);
  EXPECT_EQ(store.view_line, 0);
}

using model_limit = text_model_fixture<ansi_text_model>;

// The run record that a font or colour change replays loses the same old text as the store:
// a replay after many cuts shows exactly what was shown, and the record stays bounded.
TEST_F(model_limit, TheReplayRecordFollowsTheCuts) {
  store.set_line_limit(300);
  const char* colours[] = {"\x1b[31m", "\x1b[1;32m", "\x1b[0m", "\x1b[36m"};
  for (int n = 0; n < 6000; n++) {
    std::string text = std::string(colours[n % 4]) + numbered(n) + (n % 3 ? "\tend\r\n" : "\r\n");
    feed(text);
  }
  lines before = all_lines(store);
  ASSERT_GE(before.size(), 2u);
  EXPECT_EQ(before[before.size() - 2], numbered(5999) + std::string(7, ' ') + "end|");
  EXPECT_LE(before.size(), 300u + 300 / 8 + 2);
  model.close_pending_run();
  EXPECT_LT(model.render_record_count(), 2 * 340u);
  EXPECT_LT(model.render_record_copied_bytes(), 340u * 40);
  model.rerender();
  EXPECT_EQ(all_lines(store), before);
}

}  // namespace
