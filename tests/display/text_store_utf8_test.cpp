// UTF-8 in the text store: wrapping, hit testing, selection and cutting by character, never
// inside one, with wide characters, joining marks and bytes that are not UTF-8.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/text_chars.h"
#include "display/text_pointer.h"
#include "display/text_search.h"
#include "display/text_store.h"
#include "display/text_test_support.h"

namespace {

const std::string e_acute = "\xc3\xa9";           // é, precomposed
const std::string e_combining = "e\xcc\x81";      // e + combining acute
const std::string zhong = "\xe4\xb8\xad";         // 中, wide
const std::string box_line = "\xe2\x94\x80";      // ─
const std::string cyrillic_de = "\xd0\xb4";       // д

// Line starts never point inside a valid sequence or at a joining mark.
bool starts_between_characters(const text_store& store) {
  for (int n = 0; n <= store.line_count(); n++) {
    text_line line;
    store.get_line(n, &line);
    if (line.length == 0) continue;
    const unsigned char* at = reinterpret_cast<const unsigned char*>(line.text);
    uint32_t c;
    for (uint32_t back = 1; back <= 3 && back <= line.start; back++)
      if (text_chars::decode(at - back, back + (size_t)line.length, &c) > (int)back) return false;
    text_chars::decode(at, (size_t)line.length, &c);
    if (text_chars::is_zero_width(c)) return false;
  }
  return true;
}

struct wrap_case {
  const char* name;
  std::string text;
  int window;
  std::vector<std::string> lines;
};

// ASCII 10 pixels, other characters as wide as 'x' and wide ones twice that (no width source).
TEST(text_store_utf8, WrapsByCharacterAndDisplayWidth) {
  const wrap_case cases[] = {
      {"wide characters take two cells", zhong + zhong + zhong + zhong + zhong, 65,
       {zhong + zhong + zhong, zhong + zhong}},
      {"a mark stays with its letter", e_combining + e_combining + e_combining + e_combining, 35,
       {e_combining + e_combining + e_combining, e_combining}},
      {"precomposed and combining count alike", e_acute + e_combining + e_acute + "x", 35,
       {e_acute + e_combining + e_acute, "x"}},
      {"box drawing is one cell each", box_line + box_line + box_line + box_line, 35,
       {box_line + box_line + box_line, box_line}},
      {"words wrap after the last blank", "ab " + cyrillic_de + cyrillic_de + cyrillic_de + " " + zhong, 75,
       {"ab " + cyrillic_de + cyrillic_de + cyrillic_de + " ", zhong}},
      {"a wide character that does not fit moves whole", "abcd" + zhong, 55, {"abcd", zhong}},
      {"bytes that are not UTF-8 are one character each", "\xff\xfe\xe2\x94x\x80", 35,
       {"\xff\xfe\xe2", "\x94x\x80"}},
  };
  for (const wrap_case& c : cases) {
    text_store store;
    set_fixed_widths(store, 10, 10);
    store.set_window_size(c.window, 100);
    store.append_text(c.text.data(), (int)c.text.size());
    std::vector<std::string> lines;
    for (int n = 0; n <= store.line_count(); n++) lines.push_back(line_text(store, n));
    EXPECT_EQ(lines, c.lines) << c.name;
    EXPECT_TRUE(starts_between_characters(store)) << c.name;
    // A rewrap at another width and back lays the text out the same way.
    store.set_window_size(c.window + 17, 100);
    store.set_window_size(c.window, 100);
    std::vector<std::string> again;
    for (int n = 0; n <= store.line_count(); n++) again.push_back(line_text(store, n));
    EXPECT_EQ(again, c.lines) << c.name << " after rewrap";
  }
}

TEST(text_store_utf8, TextSplitAtAnyByteIsLaidOutAsWhenWhole) {
  const std::string texts[] = {
      "Caf" + e_acute + " cr" + e_combining + "me " + box_line + box_line + " " + zhong + "x" + cyrillic_de,
      "\xf0\x9f\x98\x80 " + zhong + zhong + " \xe2\x94 x\xff" + e_combining + e_combining,
  };
  for (const std::string& text : texts) {
    text_store whole;
    set_fixed_widths(whole, 10, 10);
    whole.set_window_size(45, 100);
    whole.append_text(text.data(), (int)text.size());
    std::vector<std::string> expected = all_lines(whole);
    for (size_t cut = 0; cut <= text.size(); cut++) {
      text_store split;
      set_fixed_widths(split, 10, 10);
      split.set_window_size(45, 100);
      split.append_text(text.data(), (int)cut);
      split.append_text(text.data() + cut, (int)(text.size() - cut));
      EXPECT_EQ(all_lines(split), expected) << "cut " << cut;
      EXPECT_EQ(split.stored_bytes(), (uint32_t)text.size()) << "cut " << cut;
    }
  }
}

TEST(text_store_utf8, ACutOffCharacterThatNeverCompletesIsKeptAsLatin1Bytes) {
  text_store store;
  set_fixed_widths(store, 10, 10);
  store.set_window_size(1000, 100);
  store.append_text("ab\xe4\xb8");
  EXPECT_EQ(line_text(store, 0), "ab");
  store.append_text("c\n");
  EXPECT_EQ(line_text(store, 0), "ab\xe4\xb8" "c");
  // Four characters before the 'c': its left edge is at 40.
  text_line line;
  store.get_line(0, &line);
  EXPECT_EQ(store.offset_at_x(line, 45), 4);
}

struct hit_case {
  int x;
  int offset;
};

TEST(text_store_utf8, HitTestingLandsOnTheStartOfACharacter) {
  text_store store;
  set_fixed_widths(store, 10, 10);
  store.set_window_size(1000, 100);
  // a (0-10), 中 (10-30), e+acute (30-40), b (40-50)
  std::string text = "a" + zhong + e_combining + "b";
  store.append_text(text.data(), (int)text.size());
  text_line line;
  store.get_line(0, &line);
  const hit_case cases[] = {{-5, 0}, {0, 0}, {10, 0}, {11, 1}, {25, 1}, {30, 1}, {31, 4}, {40, 4}, {41, 7}, {51, 8}};
  for (const hit_case& c : cases) EXPECT_EQ(store.offset_at_x(line, c.x), c.offset) << "x " << c.x;
  EXPECT_EQ(store.text_width(line.text, line.length), 50);
}

TEST(text_store_utf8, TabStopsCountCharactersNotBytes) {
  text_store store;
  set_fixed_widths(store, 10, 10);
  store.set_window_size(1000, 100);
  std::string text = e_acute + cyrillic_de + "\tx\n" + zhong + "\ty";
  store.append_text(text.data(), (int)text.size());
  EXPECT_EQ(line_text(store, 0), e_acute + cyrillic_de + "      x");
  EXPECT_EQ(line_text(store, 1), zhong + "       y");
}

class counting_widths : public char_width_source {
 public:
  int asked = 0;
  int char_width(uint32_t code_point) override {
    asked++;
    return text_chars::is_wide(code_point) ? 21 : 9;
  }
};

TEST(text_store_utf8, WidthsComeFromTheSourceOncePerCharacter) {
  text_store store;
  counting_widths source;
  int widths[256];
  for (int& w : widths) w = 10;
  store.set_char_widths(widths, 10, &source);
  store.set_window_size(1000, 100);
  std::string text = zhong + zhong + e_acute + e_combining + zhong;
  store.append_text(text.data(), (int)text.size());
  text_line line;
  store.get_line(0, &line);
  // 中 and é once each; the mark is never asked.
  EXPECT_EQ(source.asked, 2);
  EXPECT_EQ(store.text_width(line.text, line.length), 21 * 3 + 9 + 10);
  // New widths forget the old answers.
  store.set_char_widths(widths, 10, &source);
  EXPECT_EQ(source.asked, 4);
}

TEST(text_store_utf8, CuttingTheBackscrollNeverLeavesHalfACharacter) {
  // Each shift puts the cut at another byte of a 中 or of a letter with its mark.
  for (int shift = 0; shift < 6; shift++) {
    text_store store;
    set_fixed_widths(store, 10, 10);
    store.set_wrapping(false);
    store.set_window_size(100, 100);
    store.set_line_limit(1);
    std::string text(shift, 'a');
    while (text.size() < 4000) text += zhong + e_combining;
    store.append_text(text.data(), (int)text.size());
    store.trim_if_due();
    ASSERT_LT(store.stored_bytes(), text.size()) << shift;
    // The text was all valid: what is kept begins with a whole character, not a mark.
    text_line line;
    store.get_line(0, &line);
    ASSERT_GT(line.length, 0);
    EXPECT_NE((unsigned char)line.text[0] & 0xc0, 0x80) << shift;
    EXPECT_TRUE(starts_between_characters(store)) << shift;
  }
}

class clipboard_hooks : public text_pointer_hooks {
 public:
  std::vector<std::string> copies;
  void set_clipboard_data(const std::string& text) override { copies.push_back(text); }
};

TEST(text_store_utf8, ASelectionCopiesWholeCharactersWithTheirMarks) {
  text_store store;
  set_fixed_widths(store, 10, 10);
  store.set_window_size(45, 100);
  // Wraps after the third 中 (60 > 45: two per line).
  std::string text = "x" + zhong + e_combining + "\n" + zhong + zhong + zhong;
  store.append_text(text.data(), (int)text.size());
  clipboard_hooks hooks;
  text_pointer pointer(store, hooks);
  pointer.selection.active = true;
  // From 中 on line 0 (which ends in a marked letter) to the 中 of the last line.
  pointer.selection.start = text_position{0, 1};
  pointer.selection.end = text_position{2, 0};
  ASSERT_TRUE(pointer.copy_selection_to_clipboard());
  ASSERT_EQ(hooks.copies.size(), 1u);
  EXPECT_EQ(hooks.copies[0], zhong + e_combining + "\n" + zhong + zhong + zhong);
  // The end on the letter of a marked character takes the mark too.
  pointer.selection.start = text_position{0, 0};
  pointer.selection.end = text_position{0, 4};
  pointer.copy_selection_to_clipboard();
  EXPECT_EQ(hooks.copies.back(), "x" + zhong + e_combining);
}

TEST(text_store_utf8, FindInScrollbackMatchesWholeCharacters) {
  text_store store;
  set_fixed_widths(store, 10, 10);
  store.set_window_size(1000, 100);
  // Match offsets are byte offsets of whole characters, after wide and accented ones.
  std::string mir = "\xd0\xbc\xd0\xb8\xd1\x80";
  std::string text = "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82, " + mir + "!\n" + zhong + " Caf" + e_acute + "\n";
  store.append_text(text.data(), (int)text.size());
  scrollback_search search;
  search.start(mir);
  text_match match;
  ASSERT_TRUE(search.find_previous(store, &match));
  EXPECT_EQ(match.line, 0);
  EXPECT_EQ(match.offset, 14);
  EXPECT_EQ(match.length, 6);
  search.start("caf" + e_acute);
  ASSERT_TRUE(search.find_previous(store, &match));
  EXPECT_EQ(match.line, 1);
  EXPECT_EQ(match.offset, 4);
  EXPECT_FALSE(search.find_previous(store, &match));
}

}  // namespace
