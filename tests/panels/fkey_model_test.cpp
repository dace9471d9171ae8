// The function-key tags, names, commands, placement and the label's two lines.
#include "panels/fkey_buttons/fkey_model.h"

#include <gtest/gtest.h>

#include "panels/button_test_support.h"
#include "support/fake_glyph_renderer.h"
#include "panels/fkey_buttons/fkey_label_lines.h"
#include "support/log_capture.h"

namespace {

// One tag row. changed is setup_button's result; index, label and shown are what key(index) holds
// afterwards.
struct fkey_tag_case {
  const char* what;
  const char* name;
  std::string data;
  bool changed;
  int index;
  std::string label;
  bool shown;
  bool warned;
};

TEST(fkey_model, tags) {
  std::string long_label(6000, 'y');
  const fkey_tag_case cases[] = {
      {"first line labels", "bf2", "Cast\nignored", true, 1, "Cast", true, false},
      {"leading newlines skipped", "bf1", "\n\n\nKick", true, 0, "Kick", true, false},
      {"empty payload clears", "bf2", "", true, 1, "", false, false},
      {"only newlines clear", "bf2", "\n\n", true, 1, "", false, false},
      {"key 8", "bf8", "Last", true, 7, "Last", true, false},
      {"key 9 ignored silently", "bf9", "Nine", false, 1, "Old", true, false},
      {"key 10 ignored silently", "bf10", "Ten", false, 1, "Old", true, false},
      {"key 12 ignored silently", "bf12", "Twelve", false, 1, "Old", true, false},
      {"key 13 warns", "bf13", "Thirteen", false, 1, "Old", true, true},
      {"key 99999 warns", "bf99999", "Big", false, 1, "Old", true, true},
      {"key 0 is no key", "bf0", "Zero", false, 1, "Old", true, false},
      {"long label cut", "bf3", long_label, true, 2, std::string(400, 'y'), true, false},
      {"binary bytes kept", "bf4", "\x01\xfe", true, 3, "\x01\xfe", true, false},
  };
  for (const fkey_tag_case& c : cases) {
    fkey_model model;
    // Each row starts from a model whose second key already reads "Old", so ignored tags can be
    // seen to leave it alone.
    model.setup_button("bf2", "Old");
    debug_level = 3;
    log_capture log;
    // Label rules the rows pin down: the first line after any leading newlines is used, an empty
    // result clears and hides the label, and long labels are cut to 400 bytes. Keys 0 and 9 to 12
    // are ignored silently, while 13 and above warn.
    EXPECT_EQ(model.setup_button(c.name, c.data.c_str()), c.changed) << c.what;
    EXPECT_EQ(model.key(c.index).label, c.label) << c.what;
    EXPECT_EQ(model.key(c.index).label_shown, c.shown) << c.what;
    EXPECT_EQ(log.contains("Warning in quor_fkey_manager::setup_button(), requested button number"), c.warned)
        << c.what;
  }
}

TEST(fkey_model, names_commands_and_places) {
  EXPECT_EQ(fkey_model::key_name(0), "F1");
  EXPECT_EQ(fkey_model::key_name(7), "F8");
  // Commands are zero-padded to two digits, unlike the names.
  EXPECT_EQ(fkey_model::key_command(0), "f01");
  EXPECT_EQ(fkey_model::key_command(7), "f08");
  EXPECT_EQ(fkey_model::width_for_height(46), 358);
  std::vector<button_place> places = fkey_model::layout(164, 500, 46);
  ASSERT_EQ(places.size(), 8u);
  EXPECT_EQ(places[0].x, 167);
  EXPECT_EQ(places[0].y, 503);
  EXPECT_EQ(places[0].width, 41);
  EXPECT_EQ(places[0].height, 41);
  // 164 + 3 + 7 * 44 = 475, and its 41 pixels end at 516, inside 164 + 358 = 522.
  EXPECT_EQ(places[7].x, 164 + 3 + 7 * 44);
  // The last key ends inside the bar's width.
  EXPECT_LE(places[7].x + places[7].width, 164 + 358);
  // A bar too low still has keys of one pixel.
  EXPECT_EQ(fkey_model::layout(0, 0, 2)[0].width, 1);
}

TEST(fkey_model, label_shown_follows_login) {
  fkey_model model;
  model.set_label_shown(true);
  EXPECT_TRUE(model.key(5).label_shown);
  model.set_label_shown(false);
  EXPECT_FALSE(model.key(5).label_shown);
}

TEST(fkey_label_lines, splitting) {
  // Glyphs 5 pixels wide on a key 41 pixels wide: 39 pixels hold 7 characters. Beyond ASCII
  // the renderer's widths count: an accented letter 4, a CJK character 8.
  glyph_table font = block_font(5, 8);
  // The fake renderer supplies the widths of characters beyond ASCII.
  fake_glyph_renderer renderer;
  font.set_renderer(&renderer);
  struct split_case {
    const char* what;
    std::string label;
    int width;
    const char* line1;
    const char* line2;
  };
  // A shortened label ends in "..." and says it is cut (the key then shows it whole in a tooltip).
  const split_case cases[] = {
      {"fits whole", "Kick", 41, "Kick", ""},
      {"exactly fits", "Kick me", 41, "Kick me", ""},
      {"split at the blank", "Cast heal", 41, "Cast", "heal"},
      {"split at the last fitting blank", "ab cd efgh", 41, "ab cd", "efgh"},
      {"blank right at the limit", "abcdefg hi", 41, "abcdefg", "hi"},
      {"a run of blanks is passed over", "ab    cdefghi", 41, "ab", "cdefghi"},
      {"first word too long is shortened", "Fireballs at will", 41, "Fire...", "at will"},
      {"first word too long, no second", "Fireballing", 41, "Fire...", ""},
      {"tabs and newlines become blanks", "a\tb cdefgh", 41, "a b", "cdefgh"},
      {"second line shortened to the width", "ab cdefghijklmn", 41, "ab", "cdef..."},
      {"no blank kept before the dots", "abcdefg cde ghijk", 41, "abcdefg", "cde..."},
      {"up to three trailing blanks of line 2 go", "abcdefg cd     ", 41, "abcdefg", "cd  "},
      {"empty label", "", 41, "", ""},
      {"tiny key", "ab cd", 3, "", ""},
      {"accented letters by their width", "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", 41,
       "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9...", ""},
      {"wide characters cut whole", "\xe4\xb8\xad\xe4\xb8\xad\xe4\xb8\xad\xe4\xb8\xad\xe4\xb8\xad ab", 41,
       "\xe4\xb8\xad\xe4\xb8\xad\xe4\xb8\xad...", "ab"},
      {"a mark stays with its letter", "ab\xcc\x81" "cdefgh", 41, "ab\xcc\x81" "cd...", ""},
  };
  for (const split_case& c : cases) {
    fkey_label_lines lines = split_fkey_label(c.label, c.width, font);
    EXPECT_EQ(lines.line1, c.line1) << c.what;
    EXPECT_EQ(lines.line2, c.line2) << c.what;
    // Expected from the rows themselves: any "..." means cut. The tiny key case also counts as cut
    // even though both lines come back empty.
    bool shortened = std::string(c.line1).find("...") != std::string::npos ||
                     std::string(c.line2).find("...") != std::string::npos || std::string(c.what) == "tiny key";
    EXPECT_EQ(lines.cut, shortened) << c.what;
  }
}

TEST(fkey_label_lines, second_line_at_most_98_characters) {
  // One-pixel glyphs on a wide key: the width would allow far more.
  glyph_table font = block_font(1, 8);
  std::string label = std::string(150, 'a') + " " + std::string(300, 'b');
  fkey_label_lines lines = split_fkey_label(label, 202, font);
  EXPECT_EQ(lines.line1, std::string(150, 'a'));
  EXPECT_EQ(lines.line2, std::string(95, 'b') + "...");
  EXPECT_TRUE(lines.cut);
}

}  // namespace
