/*
 * Tests world_connect_target, which turns a saved world entry into a server address and a connect
 * mode, world_list_line, which writes the entry's one-line description, and world_port_from_text,
 * which reads a typed port. Encryption and game tags together choose the scheme: both give the
 * game scheme, encryption alone gives telnets, and no encryption gives telnet. The connect mode
 * follows the tags alone. Host and port are passed through unchanged.
 */
#include "app/world_connect.h"

#include <gtest/gtest.h>

namespace {

world_entry world(bool encrypted, bool tags) {
  world_entry entry;
  entry.name = "Dark Isle";
  entry.host = "mud.example.org";
  entry.port = 4000;
  entry.encrypted = encrypted;
  entry.game_tags = tags;
  return entry;
}

}  // namespace

TEST(WorldConnect, EncryptionAndTagsChooseTheSchemeAndMode) {
  const struct {
    bool encrypted, tags;
    server_scheme scheme;
    connect_mode mode;
    const char* line;
  } cases[] = {
      {true, true, server_scheme::game, connect_mode::game,
       "Dark Isle - mud.example.org:4000, encrypted, game tags"},
      {true, false, server_scheme::telnets, connect_mode::plain, "Dark Isle - mud.example.org:4000, encrypted, plain"},
      {false, false, server_scheme::telnet, connect_mode::plain,
       "Dark Isle - mud.example.org:4000, not encrypted, plain"},
      {false, true, server_scheme::telnet, connect_mode::game,
       "Dark Isle - mud.example.org:4000, not encrypted, game tags"},
  };
  for (const auto& c : cases) {
    world_target target = world_connect_target(world(c.encrypted, c.tags));
    EXPECT_EQ(target.address.scheme, c.scheme) << c.line;
    EXPECT_EQ(target.address.encrypted(), c.encrypted) << c.line;
    EXPECT_EQ(target.mode, c.mode) << c.line;
    EXPECT_STREQ(target.address.host, "mud.example.org");
    EXPECT_EQ(target.address.port, 4000);
    EXPECT_EQ(world_list_line(world(c.encrypted, c.tags)), c.line);
  }
}

TEST(WorldConnect, PortsAsTyped) {
  const struct {
    const char* text;
    int port;
  } cases[] = {{"4000", 4000}, {" 23 ", 23}, {"65535", 65535}, {"65536", 0}, {"0", 0},     {"", 0},
               {"40a0", 0},    {"-1", 0},    {"000023", 0},    {"4 000", 0}, {nullptr, 0}};
  for (const auto& c : cases) EXPECT_EQ(world_port_from_text(c.text), c.port) << (c.text ? c.text : "null");
}

TEST(WorldConnect, TheLineSaysLatin1WhenChosen) {
  world_entry entry = world(false, false);
  entry.name = "Caf\xc3\xa9 \xd0\x9c\xd0\xb8\xd1\x80";
  entry.latin1 = true;
  // The UTF-8 name is written unchanged. Choosing Latin-1 only adds the marker at the end of the
  // line.
  EXPECT_EQ(world_list_line(entry), "Caf\xc3\xa9 \xd0\x9c\xd0\xb8\xd1\x80 - mud.example.org:4000, not encrypted, plain, Latin-1");
}
