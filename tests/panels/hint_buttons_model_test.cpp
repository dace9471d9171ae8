// The hint button tags, the defaults and the column's placement.
#include "panels/hint_buttons/hint_buttons_model.h"

#include <gtest/gtest.h>

#include <string>

#include "support/log_capture.h"

namespace {

// Part of the warning a bogus button number logs; the cases check whether the log contains it.
const char* const bogus = "requested button number";

// One setup_button call: `changed` is its return value, `index` the 0-based button read
// afterwards, a null label means the 400-byte cut is checked instead, and `highlighted` is only
// checked when the button ends up enabled.
struct tag_case {
  const char* what;
  const char* name;
  std::string data;
  bool changed;
  int index;  // the button that is looked at afterwards
  const char* label;
  const char* command;
  bool enabled;
  bool highlighted;
  bool warned;
};

TEST(hint_buttons_model, tags) {
  std::string long_text(6000, 'x');
  // The payload's first line is the label and everything after the first newline is the command,
  // later newlines included; a missing or empty command disables the button and empties both
  // texts. Names past 12, b0 and names ending in t change nothing, and only numbers above 12 warn.
  const tag_case cases[] = {
      {"label and command", "b3", "Look around\nlook", true, 2, "Look around", "look", true, true, false},
      {"single line disables", "b3", "Look around", true, 2, "", "", false, false, false},
      {"label line and empty command", "b3", "Look\n", true, 2, "", "", false, false, false},
      {"empty payload", "b3", "", true, 2, "", "", false, false, false},
      {"command keeps its later lines", "b1", "Two\nsay a\nsay b", true, 0, "Two", "say a\nsay b", true, true, false},
      {"empty label with a command", "b12", "\nquit", true, 11, "", "quit", true, true, false},
      {"button 13 is bogus", "b13", "X\nx", false, 0, "Connect", "connect", true, true, true},
      {"button 99999 is bogus", "b99999", "X\nx", false, 0, "Connect", "connect", true, true, true},
      {"endless digits are bogus", "b99999999999999999999", "X\nx", false, 0, "Connect", "connect", true, true, true},
      {"name going on with t is ignored", "b3t", "X\nx", false, 2, "", "", false, true, false},
      {"name going on with t after 12 still warns", "b13t", "X\nx", false, 2, "", "", false, true, true},
      {"other letters after the digits count", "b7x", "Seven\nseven", true, 6, "Seven", "seven", true, true, false},
      {"button 0 is not a button", "b0", "X\nx", false, 0, "Connect", "connect", true, true, false},
      {"long label and command are cut", "b2", long_text + "\n" + long_text, true, 1, nullptr, nullptr, true, true,
       false},
      {"binary bytes are kept as bytes", "b4", "\x01\xff\x7f\nk\x80", true, 3, "\x01\xff\x7f", "k\x80", true, true,
       false},
  };
  for (const tag_case& c : cases) {
    // Each case starts from a fresh model with the disconnected defaults, so a refused tag shows
    // as button 0 still reading Connect and connect.
    hint_buttons_model model;
    model.set_disconnected_defaults();
    // A debug level of 3 lets the bogus-number warning reach the log captured next.
    debug_level = 3;
    log_capture log;
    // setup_button gets no length, so the payload is read up to the NUL that c_str() adds; the
    // binary case has no NUL inside it.
    EXPECT_EQ(model.setup_button(c.name, c.data.c_str()), c.changed) << c.what;
    const hint_button& b = model.button(c.index);
    if (c.label) {
      EXPECT_EQ(b.label, c.label) << c.what;
      EXPECT_EQ(b.command, c.command) << c.what;
    } else {
      // A 6000-byte label and a 6000-byte command are each cut to 400 bytes.
      EXPECT_EQ(b.label, std::string(400, 'x')) << c.what;
      EXPECT_EQ(b.command, std::string(400, 'x')) << c.what;
    }
    EXPECT_EQ(b.enabled, c.enabled) << c.what;
    if (c.enabled) {
      EXPECT_EQ(b.highlighted, c.highlighted) << c.what;
    }
    EXPECT_EQ(log.contains(bogus), c.warned) << c.what << ": " << log.text();
  }
}

TEST(hint_buttons_model, bogus_number_names_the_number) {
  hint_buttons_model model;
  debug_level = 3;
  log_capture log;
  model.setup_button("b13", "a\nb");
  // The warning names the number as it was parsed from the tag name, here 13.
  EXPECT_TRUE(log.contains("Warning in quor_hint_buttons::setup_button(), requested button number 13 is bogus.  "
                           "Ignoring.\n"))
      << log.text();
}

TEST(hint_buttons_model, clear_and_defaults) {
  hint_buttons_model model;
  model.setup_button("b5", "Five\nfive");
  // The defaults disable the button set up just before, then enable and highlight Connect at index
  // 0 and Quit at index 11.
  model.set_disconnected_defaults();
  EXPECT_FALSE(model.button(4).enabled);
  EXPECT_EQ(model.button(0).label, "Connect");
  EXPECT_EQ(model.button(0).command, "connect");
  EXPECT_EQ(model.button(11).label, "Quit");
  EXPECT_EQ(model.button(11).command, "quit");
  EXPECT_TRUE(model.button(11).enabled);
  EXPECT_TRUE(model.button(11).highlighted);
  // Clearing leaves no button enabled, not even the defaults.
  model.clear_all();
  for (int i = 0; i < hint_buttons_model::count; i++) {
    EXPECT_FALSE(model.button(i).enabled) << i;
    EXPECT_TRUE(model.button(i).label.empty()) << i;
    EXPECT_TRUE(model.button(i).command.empty()) << i;
  }
}

TEST(hint_buttons_model, placement) {
  struct layout_case {
    const char* what;
    std::vector<int> enabled;  // 1-based hint numbers
    std::vector<int> ys;       // their y, relative to the bar's top
  };
  // The first enabled button sits 16 below the top and each next one 33 lower; a run of hidden
  // buttons between two enabled ones adds 16 once, however long it is. For hints 1, 2 and 5 that
  // gives 16, 49 and 82 + 16 = 98. Hidden buttons before the first add nothing, so hints 3 and 4
  // start at 16 as well.
  const layout_case cases[] = {
      {"hints 1, 2 and 5", {1, 2, 5}, {16, 49, 98}},
      {"none", {}, {}},
      {"the defaults", {1, 12}, {16, 65}},
      {"a run starting later", {3, 4}, {16, 49}},
      {"all twelve", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
       {16, 49, 82, 115, 148, 181, 214, 247, 280, 313, 346, 379}},
  };
  for (const layout_case& c : cases) {
    hint_buttons_model model;
    for (int n : c.enabled) model.setup_button(("b" + std::to_string(n)).c_str(), "Hint\nhint");
    // layout(400, 134) lists only the enabled buttons, each at x 400 with width 97 and height 26,
    // and adds the top of 134 to each y.
    std::vector<button_place> places = model.layout(400, 134);
    ASSERT_EQ(places.size(), c.ys.size()) << c.what;
    for (size_t i = 0; i < places.size(); i++) {
      EXPECT_EQ(places[i].index, c.enabled[i] - 1) << c.what;
      EXPECT_EQ(places[i].x, 400) << c.what;
      EXPECT_EQ(places[i].y, 134 + c.ys[i]) << c.what;
      EXPECT_EQ(places[i].width, 97) << c.what;
      EXPECT_EQ(places[i].height, 26) << c.what;
    }
  }
}

}  // namespace
