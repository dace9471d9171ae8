// The one reader of server addresses (environment, --server, the connect command), and the
// settling of the text size before a window-size report.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "net/game_server_address.h"
#include "net/settled_size.h"

namespace {

TEST(server_address, schemes_choose_encryption_and_the_kind_of_server) {
  struct row {
    const char* text;
    bool ok;
    const char* host;
    int port;
    server_scheme scheme;
  } rows[] = {
      {"mud.example.org:4000", true, "mud.example.org", 4000, server_scheme::game},
      {"telnet://mud.example.org:4000", true, "mud.example.org", 4000, server_scheme::telnet},
      {"telnets://127.0.0.1:4001", true, "127.0.0.1", 4001, server_scheme::telnets},
      {"TELNET://Mud.Example.org:23", true, "Mud.Example.org", 23, server_scheme::telnet},
      {"telnet://mud.example.org:4000/", true, "mud.example.org", 4000, server_scheme::telnet},
      {"telnet://mud.example.org", true, "mud.example.org", 0, server_scheme::telnet},
      {"telnet://", false, nullptr, 0, server_scheme::game},
      {"telnet://:4000", false, nullptr, 0, server_scheme::game},
      {"telnet://h:0", false, nullptr, 0, server_scheme::game},
      {"telnet://h:70000", false, nullptr, 0, server_scheme::game},
      {"http://mud.example.org:80", false, nullptr, 0, server_scheme::game},
      {"telnet://telnet://h:1", false, nullptr, 0, server_scheme::game},
      {"ssh://h:22", false, nullptr, 0, server_scheme::game},
      {"telnet:/h:1", false, nullptr, 0, server_scheme::game},
      {"telnet://bad host:1", false, nullptr, 0, server_scheme::game},
  };
  for (const row& r : rows) {
    game_server_address a;
    EXPECT_EQ(parse_server_address(r.text, &a), r.ok) << r.text;
    if (!r.ok) continue;
    EXPECT_STREQ(a.host, r.host) << r.text;
    EXPECT_EQ(a.port, r.port) << r.text;
    EXPECT_EQ(a.scheme, r.scheme) << r.text;
    EXPECT_EQ(a.encrypted(), r.scheme != server_scheme::telnet) << r.text;
    EXPECT_EQ(a.is_mud_server(), r.scheme != server_scheme::game) << r.text;
  }
}

TEST(server_address, the_environment_takes_the_same_forms) {
  setenv("VANDREL_GAME_SERVER", "telnet://127.0.0.1:4000", 1);
  game_server_address a = game_server_from_environment();
  EXPECT_STREQ(a.host, "127.0.0.1");
  EXPECT_EQ(a.port, 4000);
  EXPECT_FALSE(a.encrypted());
  unsetenv("VANDREL_GAME_SERVER");
  a = game_server_from_environment();
  EXPECT_TRUE(a.encrypted());
  EXPECT_FALSE(a.is_mud_server());
  char shown[300];
  format_server_address(a, 3102, shown, sizeof shown);
  EXPECT_STREQ(shown, (std::string(default_game_host) + ":3102").c_str());
  a.scheme = server_scheme::telnets;
  format_server_address(a, 4001, shown, sizeof shown);
  EXPECT_STREQ(shown, (std::string("telnets://") + default_game_host + ":4001").c_str());
}

// A drag: sizes change every poll, then settle; one report for the settled size only.
TEST(settled_size, a_drag_gives_one_report_per_settled_size) {
  settled_size s;
  int reports = 0;
  for (int width = 60; width < 120; width++) reports += s.poll(width, 30);
  EXPECT_EQ(reports, 0);
  for (int i = 0; i < settled_size::settle_polls; i++) reports += s.poll(119, 30);
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(s.columns(), 119);
  EXPECT_EQ(s.lines(), 30);
  for (int i = 0; i < 100; i++) reports += s.poll(119, 30);
  EXPECT_EQ(reports, 1) << "an unchanged size is not reported again";
  for (int i = 0; i < 100; i++) reports += s.poll(0, 0);
  EXPECT_EQ(reports, 1) << "a zero size never settles";
  // Back and forth quicker than it settles: nothing.
  for (int i = 0; i < 100; i++) reports += s.poll(i % 2 ? 80 : 81, 25);
  EXPECT_EQ(reports, 1);
  for (int i = 0; i < settled_size::settle_polls; i++) reports += s.poll(80, 25);
  EXPECT_EQ(reports, 2);
}

}  // namespace
