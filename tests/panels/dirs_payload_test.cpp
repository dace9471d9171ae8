/*
 * Checks parse_dirs_payload. It reads a "dirs" payload into an enable, disable or keep choice for
 * the buttons and an optional exit mask, and it warns about malformed input only when its second
 * argument is true.
 */
#include "panels/dirs_payload.h"

#include <gtest/gtest.h>

#include "support/log_capture.h"

namespace {

TEST(dirs_payload, ButtonsAndExitMask) {
  struct dirs_case {
    const char* data;
    dirs_payload::enable_kind buttons;
    bool has_exits;
    int exits;
    bool warns;
  };
  // The word ignores case ("OFF"). Two capitals give (c1 - 'A') * 32 + (c2 - 'A'), so "QA" is 16 *
  // 32 = 512 and "EF" is 4 * 32 + 5 = 133. An unknown word keeps the button state but still yields
  // exits. One letter, lower case, control bytes or a digit yield no mask and warn.
  const dirs_case cases[] = {
      {"on AB", dirs_payload::enable, true, 1, false},
      {"OFF QA", dirs_payload::disable, true, 512, false},
      {"on", dirs_payload::enable, false, 0, false},
      {"maybe EF", dirs_payload::keep, true, 133, true},
      {"on A", dirs_payload::enable, false, 0, true},
      {"on ab", dirs_payload::enable, false, 0, true},
      {"on \x01\x02", dirs_payload::enable, false, 0, true},
      {"on 9Z", dirs_payload::enable, false, 0, true},
      {"", dirs_payload::keep, false, 0, true},
  };
  for (const dirs_case& c : cases) {
    log_capture log;
    dirs_payload d = parse_dirs_payload(c.data, true);
    EXPECT_EQ(d.buttons, c.buttons) << c.data;
    EXPECT_EQ(d.has_exits, c.has_exits) << c.data;
    if (c.has_exits) {
      EXPECT_EQ(d.exits, c.exits) << c.data;
    }
    EXPECT_EQ(log.contains(std::string("Warning in quor_mw::process_tagged_data(), bad dirs string '") + c.data + "'.\n"),
              c.warns)
        << c.data;
    // The second reader of the same tag stays quiet.
    log_capture quiet;
    // With false, even the malformed rows must log nothing at all.
    parse_dirs_payload(c.data, false);
    EXPECT_EQ(quiet.text(), "") << c.data;
  }
}

}  // namespace
