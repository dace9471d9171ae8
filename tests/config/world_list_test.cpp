/*
 * Checks the world list that a player keeps: how `add` and `edit` refuse bad entries with a fixed
 * message, how `find` and `remove` move indexes, and how the list round-trips through XML alone
 * and inside the system configuration file. Readers are always advanced past the opening
 * `<world_list>` tag with `read_tag` before `read_xml`, which then reads up to and including the
 * closing tag. The second half checks `world_settings_name`, which maps each world name to a
 * per-world record name that must be usable as a file name and unique. It also checks
 * `earlier_world_settings_name`, the fallback record used until the new one is saved, and
 * `world_name_for`, which finds a saved world by host and port.
 */
#include "config/world_list.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "config/char_config_xml.h"
#include "config/vconfig.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "xml_test_support.h"

namespace {

// Declaration line written before the root element of a system file, so the rebuilt file can be
// compared byte for byte.
const char system_header[] = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n";

// Builds an entry with only the five listed fields set; every other field, such as `ask_on_leave`
// and `latin1`, keeps whatever `world_entry` gives by default.
world_entry world(const char* name, const char* host, int port, bool encrypted = false, bool tags = false) {
  world_entry entry;
  entry.name = name;
  entry.host = host;
  entry.port = port;
  entry.encrypted = encrypted;
  entry.game_tags = tags;
  return entry;
}

// `add` and `edit` return null on success and otherwise a fixed message, so each refused case is
// matched by its exact text.
TEST(WorldList, AddEditRemoveKeepNamesUniqueAndEntriesUsable) {
  world_list worlds;
  // The second world is added with `encrypted` and `game_tags` set, so later edits and the `find`
  // call work against a list of two.
  EXPECT_EQ(nullptr, worlds.add(world("Dark Isle", "127.0.0.1", 4000)));
  EXPECT_EQ(nullptr, worlds.add(world("Game", "game.example", 3102, true, true)));
  struct refused {
    world_entry entry;
    const char* why;
  } cases[] = {
      {world("dark isle", "other.example", 1), "A world of that name exists already."},
      {world("", "h", 1), "A world needs a name."},
      {world(" Lead", "h", 1), "The name may hold letters, digits, spaces and punctuation other than < > &."},
      {world("A<b>", "h", 1), "The name may hold letters, digits, spaces and punctuation other than < > &."},
      {world(std::string(65, 'n').c_str(), "h", 1), "The name is too long."},
      {world("X", "", 1), "A world needs a host."},
      {world("X", "telnet://h", 1), "The host is a name or an address alone, without spaces, ':' or '/'."},
      {world("X", "bad host", 1), "The host is a name or an address alone, without spaces, ':' or '/'."},
      {world("X", "h", 0), "The port is a number from 1 to 65535."},
      {world("X", "h", 65536), "The port is a number from 1 to 65535."},
  };
  // Names are compared without regard to case, so "dark isle" clashes with "Dark Isle"; a leading
  // space, '<', and 65 characters are each refused; a host with a scheme or a space is refused;
  // ports 0 and 65536 fall outside 1..65535. The streamed name labels whichever case fails.
  for (const refused& c : cases) EXPECT_STREQ(c.why, worlds.add(c.entry)) << c.entry.name;
  // None of the ten refusals may have slipped an entry in.
  ASSERT_EQ(2u, worlds.entries().size());

  // An edit may keep its own name (in another case) but not take another world's.
  worlds.set_last_used("Dark Isle");
  // Renaming index 0 to its own name in another case is allowed, and `last_used` follows the
  // rename.
  EXPECT_EQ(nullptr, worlds.edit(0, world("DARK ISLE", "127.0.0.1", 4001)));
  EXPECT_EQ("DARK ISLE", worlds.last_used());
  // Taking the name of index 1, even in another case, is refused.
  EXPECT_STREQ("A world of that name exists already.", worlds.edit(0, world("game", "h", 1)));
  // Index 2 is past the end of a two-entry list.
  EXPECT_STREQ("No such world.", worlds.edit(2, world("New", "h", 1)));
  // The refused edits must not have overwritten the port 4001 set by the accepted one.
  EXPECT_EQ(4001, worlds.entries()[0].port);

  EXPECT_EQ(1, worlds.find("Game"));
  // After removing index 0, only one entry is left at index 0, so `remove(1)` now fails, and
  // "Game" is found at 0 instead of 1.
  EXPECT_TRUE(worlds.remove(0));
  EXPECT_FALSE(worlds.remove(1));
  EXPECT_EQ(0, worlds.find("game"));
  EXPECT_EQ(-1, worlds.find("Dark Isle"));
}

TEST(WorldList, XmlRoundTrip) {
  world_list worlds;
  worlds.add(world("Dark Isle", "127.0.0.1", 4000));
  worlds.add(world("Game", "game.example", 3102, true, true));
  // `ask_on_leave` is cleared only on the first world; the second keeps its default, which the
  // expected text shows as 1.
  worlds.set_ask_on_leave(0, false);
  worlds.set_last_used("Dark Isle");
  string_writer writer;
  worlds.write_xml(writer);
  // `last_world` comes before the worlds, and the entries appear in insertion order with two-space
  // indentation. Each boolean is written as 0 or 1, and no `latin1` element appears because
  // neither world chose it.
  EXPECT_EQ("<world_list>\n"
            "  <last_world>Dark Isle</last_world>\n"
            "  <world>\n"
            "    <name>Dark Isle</name>\n"
            "    <host>127.0.0.1</host>\n"
            "    <port>4000</port>\n"
            "    <encrypted>0</encrypted>\n"
            "    <game_tags>0</game_tags>\n"
            "    <ask_on_leave>0</ask_on_leave>\n"
            "  </world>\n"
            "  <world>\n"
            "    <name>Game</name>\n"
            "    <host>game.example</host>\n"
            "    <port>3102</port>\n"
            "    <encrypted>1</encrypted>\n"
            "    <game_tags>1</game_tags>\n"
            "    <ask_on_leave>1</ask_on_leave>\n"
            "  </world>\n"
            "</world_list>\n",
            writer.written);

  string_reader reader(writer.written);
  char tag[100];
  // `read_xml` expects its opening tag already consumed, so the root is read here first.
  ASSERT_EQ(1, reader.read_tag(tag, sizeof tag));
  world_list loaded;
  loaded.read_xml(reader);
  // The reader must be back at depth 0, meaning `read_xml` consumed `</world_list>` itself.
  EXPECT_EQ(0, reader.stack_depth());
  ASSERT_EQ(2u, loaded.entries().size());
  EXPECT_EQ("Dark Isle", loaded.last_used());
  const world_entry& dark = loaded.entries()[0];
  EXPECT_EQ("127.0.0.1", dark.host);
  EXPECT_EQ(4000, dark.port);
  EXPECT_FALSE(dark.encrypted);
  EXPECT_FALSE(dark.game_tags);
  EXPECT_FALSE(dark.ask_on_leave);
  EXPECT_TRUE(loaded.entries()[1].encrypted);
  EXPECT_TRUE(loaded.entries()[1].game_tags);
  // A `latin1` element that was never written reads as false.
  EXPECT_FALSE(loaded.entries()[1].latin1);
}

// A world named in any script, with the Latin-1 choice, comes back as it was saved; the choice
// is written only when made, so UTF-8 worlds are saved as before.
TEST(WorldList, NonAsciiNamesAndTheLatin1ChoiceRoundTrip) {
  world_list worlds;
  // The name is raw UTF-8 bytes beyond ASCII, which `add` must accept.
  world_entry e = world("Caf\xc3\xa9 \xd0\x9c\xd0\xb8\xd1\x80 \xe4\xb8\xad", "127.0.0.1", 4000);
  e.latin1 = true;
  ASSERT_EQ(nullptr, worlds.add(e));
  worlds.add(world("Plain", "127.0.0.1", 4001));
  worlds.set_last_used(e.name.c_str());
  string_writer writer;
  worlds.write_xml(writer);
  // The choice is written as its own element at the entry's indentation.
  EXPECT_NE(std::string::npos, writer.written.find("    <latin1>1</latin1>\n"));
  // The first and last positions of `<latin1>` agree, so the element is written only once: for the
  // world that chose it, not for "Plain".
  EXPECT_EQ(writer.written.find("<latin1>"), writer.written.rfind("<latin1>"));
  string_reader reader(writer.written);
  char tag[100];
  ASSERT_EQ(1, reader.read_tag(tag, sizeof tag));
  world_list loaded;
  loaded.read_xml(reader);
  ASSERT_EQ(2u, loaded.entries().size());
  EXPECT_EQ(e.name, loaded.entries()[0].name);
  EXPECT_EQ(e.name, loaded.last_used());
  EXPECT_TRUE(loaded.entries()[0].latin1);
  EXPECT_FALSE(loaded.entries()[1].latin1);
}

// Fed a hand-built list with bad entries, an unknown child element, a stray element and too many
// worlds, `read_xml` drops what it cannot use and logs one summary warning.
TEST(WorldList, BadEntriesInAFileAreDroppedWithOneLine) {
  std::string text = "<world_list>\n";
  // The unknown `<extra>` block, with a nested child, is skipped without making the entry
  // unusable.
  text += "<world><name>Ok</name><host>ok.example</host><port>1</port><extra><x>1</x></extra></world>\n";
  text += "<world><host>nameless.example</host><port>2</port></world>\n";
  text += "<world><name>Ok</name><host>twice.example</host><port>3</port></world>\n";
  text += "<world><name>Bad port</name><host>h</host><port>x</port></world>\n";
  // A non-`world` element is skipped and not counted as a dropped entry.
  text += "<stray>1</stray>\n";
  // Five more entries than the limit, after "Ok" has already taken one slot.
  for (int i = 0; i < world_list::max_entries + 5; i++)
    text += "<world><name>W" + std::to_string(i) + "</name><host>h</host><port>5</port></world>\n";
  // The element after the list shows where the reader stops.
  text += "</world_list>\n<after>1</after>\n";
  string_reader reader(text);
  char tag[100];
  ASSERT_EQ(1, reader.read_tag(tag, sizeof tag));
  world_list worlds;
  log_capture log;
  worlds.read_xml(reader);
  // The nameless entry, the second "Ok" and the non-numeric port make 3. Of the `max_entries + 5`
  // numbered worlds, only `max_entries - 1` fit beside "Ok", so 6 more are dropped. That gives 3 +
  // 6 = 9, reported in a single line.
  EXPECT_EQ(1, log.count("Warning in world_list::read_xml(), 9 unusable world entries dropped.\n"));
  // "Ok" plus `max_entries - 1` numbered worlds fill the list exactly.
  EXPECT_EQ((size_t)world_list::max_entries, worlds.entries().size());
  EXPECT_EQ("ok.example", worlds.entries()[0].host);
  // Missing flags read as an encrypted plain world that asks before leaving.
  EXPECT_TRUE(worlds.entries()[0].encrypted);
  EXPECT_FALSE(worlds.entries()[0].game_tags);
  EXPECT_TRUE(worlds.entries()[0].ask_on_leave);
  // The reader is left just after `</world_list>`, so the next tag read is the following sibling.
  ASSERT_EQ(1, reader.read_tag(tag, sizeof tag));
  EXPECT_STREQ("after", tag);
}

// Each test gets its own temporary directory, and `system_path` names the system file inside it.
class SystemFileWorlds : public ::testing::Test {
 protected:
  std::string system_path() const { return tmp.file("vandrel.cfg"); }
  temp_dir tmp;
};

// A system file with no worlds must come back unchanged, which means an empty list adds nothing on
// save: no `world_list` element and no other bytes.
TEST_F(SystemFileWorlds, AFileWithoutWorldsLoadsAndSavesByteForByte) {
  // The trailing blank line is part of the expected bytes, so the saver must reproduce it as well.
  std::string old_file = std::string(system_header) +
                         "<system_config_list>\n"
                         "  <uuid>0123456789abcdef0123456789abcdef</uuid>\n"
                         "  <uuid_create_time>5</uuid_create_time>\n"
                         "  <system_audio_enable>0</system_audio_enable>\n"
                         "  <last_voting_time>6</last_voting_time>\n"
                         "  <last_voting_reminder_time>7</last_voting_reminder_time>\n"
                         "  <voting_reminders>1</voting_reminders>\n"
                         "  <vote_menu1_name>One</vote_menu1_name>\n"
                         "  <vote_menu1_url>u1</vote_menu1_url>\n"
                         "</system_config_list>\n\n";
  write_whole_file(system_path(), old_file);
  VConfig config(tmp.path());
  config.load_system_config_file();
  EXPECT_TRUE(config.worlds().empty());
  ASSERT_TRUE(config.save_system_config_file());
  EXPECT_EQ(old_file, read_whole_file(system_path()));
}

TEST_F(SystemFileWorlds, WorldsAreSavedWithTheSystemFileAndLoadedBack) {
  {
    VConfig config(tmp.path());
    config.load_system_config_file();
    ASSERT_EQ(nullptr, config.worlds().add(world("Dark Isle", "127.0.0.1", 4000)));
    config.worlds().set_last_used("Dark Isle");
    ASSERT_TRUE(config.save_system_config_file());
  }
  std::string text = read_whole_file(system_path());
  // The list is nested one level inside the system element, with `last_world` first and then the
  // first world.
  size_t list = text.find("  <world_list>\n    <last_world>Dark Isle</last_world>\n    <world>\n");
  ASSERT_NE(std::string::npos, list);
  // The list must sit before the closing system tag, not after it.
  EXPECT_LT(list, text.find("</system_config_list>"));

  VConfig loaded(tmp.path());
  log_capture log;
  loaded.load_system_config_file();
  ASSERT_EQ(1u, loaded.worlds().entries().size());
  EXPECT_EQ("127.0.0.1", loaded.worlds().entries()[0].host);
  EXPECT_EQ("Dark Isle", loaded.worlds().last_used());
  // Loading the file just written must raise no warning of any kind.
  EXPECT_FALSE(log.contains("Warning"));
  // Saved again unchanged.
  ASSERT_TRUE(loaded.save_system_config_file());
  // A second save of the loaded settings must match the first save exactly.
  EXPECT_EQ(text, read_whole_file(system_path()));
}

}  // namespace

#include "config/world_settings.h"

namespace {

// The first table pins exact record names; entries ending in `~` and eight hex digits carry a hash
// that records already on disk depend on, so those digits must not change. Each result must also
// pass `is_safe_config_file_name`.
TEST(WorldSettings, EveryWorldNameGivesASafeRecordNameOfItsOwn) {
  // Names saved before keep their records; letters of any script stay; a name whose replaced
  // characters could be another name's ends in a pinned hash (records on disk rely on it).
  const struct {
    const char* world;
    const char* record;
  } cases[] = {
      {"Dark Isle", "world-Dark_Isle"},
      {"..", "world-.."},
      {"127.0.0.1:4000", "world-127.0.0.1_4000"},
      {"localhost:23", "world-localhost_23"},
      {"mud-2.example.org", "world-mud-2.example.org"},
      {"\xc3\x9cmlaut", "world-\xc3\x9cmlaut"},
      {"Caf\xc3\xa9", "world-Caf\xc3\xa9"},
      {"Caf\xc3\xa8", "world-Caf\xc3\xa8"},
      {"\xd0\x9c\xd0\xbe\xd1\x81\xd0\xba\xd0\xb2\xd0\xb0", "world-\xd0\x9c\xd0\xbe\xd1\x81\xd0\xba\xd0\xb2\xd0\xb0"},
      {"\xe4\xb8\xad\xe6\x96\x87 MUD", "world-\xe4\xb8\xad\xe6\x96\x87_MUD"},
      {"My_World", "world-My_World~ae37cfe0"},
      {"a/b\\c", "world-a_b_c~3eb53d0c"},
      {"Dragon's Lair", "world-Dragon_s_Lair~ff80a878"},
      {"Caf\xe9", "world-Caf_~b3369d9c"},                                // Latin-1, not UTF-8
      {"mud.example.org 4000", "world-mud.example.org_4000~66702597"},  // the address keeps the plain name
      {"a\xc2\xa0" "b", "world-a_b~fd296054"},                          // a no-break space
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.record, world_settings_name(c.world)) << c.world;
    EXPECT_TRUE(is_safe_config_file_name(world_settings_name(c.world).c_str())) << c.world;
  }

  // Names that differ only where characters are replaced, or by an accent, or that are too long
  // for a file: each its own record, always usable as a file name.
  const std::string names[] = {
      "My World", "My_World", "My:World", "My/World", "Caf\xc3\xa9", "Caf\xc3\xa8", "Caf\xe9", "Caf\xe8", "Caf_",
      "Caf ", "mud.example.org:4000", "mud.example.org 4000", "mud.example.org_4000", "a b", "a\xc2\xa0" "b",
      "a\xe2\x80\x8b" "b", std::string(300, 'x'), std::string(301, 'x'), std::string(300, ' '),
      [] { std::string s; for (int i = 0; i < 200; i++) s += "\xc3\xa9"; return s; }(),
      [] { std::string s; for (int i = 0; i < 201; i++) s += "\xc3\xa9"; return s; }(),
  };
  std::set<std::string> records;
  for (const std::string& name : names) {
    std::string record = world_settings_name(name);
    EXPECT_TRUE(is_safe_config_file_name(record.c_str())) << name;
    // `insert(...).second` is false on a duplicate, so any two names sharing a record fail here
    // and both are named in the message.
    EXPECT_TRUE(records.insert(record).second) << name << " shares " << record;
  }
}

// When a world's new record does not exist yet, `select_char_config(new, earlier)` loads the
// earlier record's settings under the new name. Once the new record has been saved, the same call
// reads that one instead.
TEST(WorldSettings, ARecordFirstUsedUnderItsNewNameStartsFromTheEarlierOne) {
  temp_dir tmp;
  const std::string world = "Caf\xc3\xa9";
  // The earlier scheme turned each of the two bytes of the non-ASCII character into '_', giving
  // two underscores after "Caf".
  ASSERT_EQ(earlier_world_settings_name(world), "world-Caf__");
  {
    VConfig config(tmp.path());
    config.select_char_config(earlier_world_settings_name(world).c_str());
    // 42 is a marker value that shows which file a later load read.
    config.set_automap_size(42);
    ASSERT_TRUE(config.save_current_char_config());
  }
  {
    VConfig config(tmp.path());
    config.select_char_config(world_settings_name(world).c_str(), earlier_world_settings_name(world).c_str());
    ASSERT_TRUE(config.current_char_cfg());
    // The loaded record carries the new name even though its contents came from the earlier file.
    EXPECT_EQ(config.current_char_cfg()->name, world_settings_name(world));
    EXPECT_EQ(config.get_automap_size(), 42);
    config.set_automap_size(17);
    ASSERT_TRUE(config.save_current_char_config());
  }
  // Once saved under its own name, the world's record is that one; the earlier file is left as it was.
  VConfig config(tmp.path());
  config.select_char_config(world_settings_name(world).c_str(), earlier_world_settings_name(world).c_str());
  // The new record now exists, so its 17 wins over the earlier 42.
  EXPECT_EQ(config.get_automap_size(), 17);
  config.select_char_config(earlier_world_settings_name(world).c_str());
  // Saving under the new name wrote a separate file; the earlier record still holds 42.
  EXPECT_EQ(config.get_automap_size(), 42);
}

// `world_name_for` returns the saved name when the host matches without regard to case and the
// port matches exactly. Otherwise it returns "host:port", and a null host gives just ":" followed
// by the port.
TEST(WorldSettings, ASavedWorldIsFoundByItsAddressElseTheAddressNamesIt) {
  world_list worlds;
  worlds.add(world("Dark Isle", "mud.example.org", 4000));
  EXPECT_EQ("Dark Isle", world_name_for(worlds, "MUD.example.org", 4000));
  EXPECT_EQ("mud.example.org:4001", world_name_for(worlds, "mud.example.org", 4001));
  EXPECT_EQ(":0", world_name_for(worlds, nullptr, 0));
}

}  // namespace
