/*
 * Tests the list of known server key fingerprints. store checks the host, the port and the
 * fingerprint: it refuses bad entries, replaces the key of a known server and caps the list at
 * max_entries. find and entry look entries up, with hosts compared without regard to case.
 * write_xml and read_xml round-trip the list together with the vouched mark. read_xml expects its
 * reader to stand just past the opening server_key_list tag, and leaves it past the closing one.
 * The last fixture checks that VConfig saves the list inside the system file and loads it back.
 */
#include "config/known_server_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "config/vconfig.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "xml_test_support.h"

namespace {

// Two different fingerprints, both in the form store accepts.
const char key_a[] = "SHA256:ymVrV2szU4BCLqFPKpqk1ViYhBiJc47ZcqgDqFfsmuE=";
const char key_b[] = "SHA256:P3rxO59ZWMq+J+DEEs47J4ZEMJVVjlCmG1gbG5Uxqeo=";
// Put at the top of the hand-written system files below.
const char system_header[] = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n";

TEST(KnownServerKeys, StoreAndFind) {
  known_server_keys keys;
  // An empty list finds nothing.
  EXPECT_EQ(nullptr, keys.find("game.example", 3102));
  ASSERT_TRUE(keys.store("Game.Example", 3102, key_a));
  // Host names do not depend on case; ports keep servers apart.
  EXPECT_STREQ(key_a, keys.find("game.example", 3102));
  EXPECT_STREQ(key_a, keys.find("GAME.EXAMPLE", 3102));
  EXPECT_EQ(nullptr, keys.find("game.example", 3103));
  EXPECT_EQ(nullptr, keys.find("other.example", 3102));
  // A null host finds nothing.
  EXPECT_EQ(nullptr, keys.find(nullptr, 3102));
  // A new key for the same server replaces the old one.
  ASSERT_TRUE(keys.store("game.example", 3102, key_b));
  EXPECT_STREQ(key_b, keys.find("game.example", 3102));
  // The replacement leaves a single entry.
  ASSERT_EQ(1u, keys.entries().size());
  EXPECT_EQ("game.example", keys.entries()[0].host);
}

TEST(KnownServerKeys, UnusableEntriesAreRefused) {
  // Each row breaks one rule for host, port or fingerprint; every other field is valid.
  struct entry {
    const char* host;
    int port;
    const char* fingerprint;
  } refused[] = {
      {"", 3102, key_a},
      {nullptr, 3102, key_a},
      {"two words", 3102, key_a},
      {"a<b", 3102, key_a},
      {"tab\there", 3102, key_a},
      {"\x80high", 3102, key_a},
      {"game.example", 0, key_a},
      {"game.example", 65536, key_a},
      {"game.example", -1, key_a},
      {"game.example", 3102, ""},
      {"game.example", 3102, nullptr},
      {"game.example", 3102, "ymVrV2szU4BCLqFPKpqk1ViYhBiJc47ZcqgDqFfsmuE="},          // no prefix
      {"game.example", 3102, "SHA1:ymVrV2szU4BCLqFPKpqk1ViYhBiJc47ZcqgDqFfsmuE="},     // another digest
      {"game.example", 3102, "SHA256:ymVrV2szU4BCLqFPKpqk1ViYhBiJc47ZcqgDqFfsmuE"},    // cut short
      {"game.example", 3102, "SHA256:ymVrV2szU4BCLqFPKpqk1ViYhBiJc47ZcqgDqFfsmuE=="},  // too long
      {"game.example", 3102, "SHA256:ymVrV2szU4BCLqFPKpqk1ViYhBiJc47Zcq DqFfsmuE="},   // a blank
      {"game.example", 3102, "SHA256:ymVrV2szU4BCLqFPKpqk1ViYhBiJc47ZcqgDqFfsmu=E"},   // padding inside
  };
  // One character over max_host_length.
  std::string long_host(known_server_keys::max_host_length + 1, 'h');
  known_server_keys keys;
  log_capture log;
  // A null host is printed as "null" in a failure message.
  for (const entry& e : refused) EXPECT_FALSE(keys.store(e.host, e.port, e.fingerprint)) << (e.host ? e.host : "null");
  EXPECT_FALSE(keys.store(long_host.c_str(), 3102, key_a));
  EXPECT_TRUE(keys.empty());
  // A refused entry is logged as an error that names its port.
  EXPECT_TRUE(log.contains("Error in known_server_keys::store(), unusable entry for port 3102 refused.\n"));
  // A host of exactly max_host_length and port 65535 are accepted, so both limits are inclusive.
  EXPECT_TRUE(keys.store(long_host.substr(1).c_str(), 65535, key_a));
}

TEST(KnownServerKeys, TheListIsBounded) {
  known_server_keys keys;
  // Distinct ports make each store a new entry, filling the list to its cap.
  for (int i = 0; i < known_server_keys::max_entries; i++) ASSERT_TRUE(keys.store("host.example", 1000 + i, key_a));
  log_capture log;
  // A new server past the cap is refused and logged with the count of 64.
  EXPECT_FALSE(keys.store("host.example", 5000, key_a));
  EXPECT_TRUE(log.contains("already 64 servers known"));
  // A server already known still gets its new key.
  EXPECT_TRUE(keys.store("host.example", 1000, key_b));
  EXPECT_STREQ(key_b, keys.find("host.example", 1000));
}

// Entries are written in the order they were stored, each leaf indented two spaces deeper than its
// parent.
TEST(KnownServerKeys, XmlRoundTrip) {
  known_server_keys keys;
  keys.store("game.example", 3102, key_a);
  keys.store("127.0.0.1", 4000, key_b);
  string_writer writer;
  keys.write_xml(writer);
  EXPECT_EQ(std::string("<server_key_list>\n"
                        "  <server_key>\n"
                        "    <host>game.example</host>\n"
                        "    <port>3102</port>\n"
                        "    <fingerprint>") +
                key_a +
                "</fingerprint>\n"
                "  </server_key>\n"
                "  <server_key>\n"
                "    <host>127.0.0.1</host>\n"
                "    <port>4000</port>\n"
                "    <fingerprint>" +
                key_b +
                "</fingerprint>\n"
                "  </server_key>\n"
                "</server_key_list>\n",
            writer.written);

  string_reader reader(writer.written);
  char tag[100];
  // read_tag returns 1 for the opening server_key_list, which read_xml expects to be consumed
  // already.
  ASSERT_EQ(1, reader.read_tag(tag, sizeof tag));
  known_server_keys loaded;
  loaded.read_xml(reader);
  // A depth of 0 means read_xml also consumed the closing tag.
  EXPECT_EQ(0, reader.stack_depth());
  ASSERT_EQ(2u, loaded.entries().size());
  EXPECT_STREQ(key_a, loaded.find("game.example", 3102));
  EXPECT_STREQ(key_b, loaded.find("127.0.0.1", 4000));
}

// The mark of a server the trust store vouched for survives a save and a load; an entry without
// it is written as before (the round trip above), and a stored key without the mark clears it.
TEST(KnownServerKeys, TheVouchedMarkRoundTrips) {
  known_server_keys keys;
  // The fourth argument sets the vouched mark.
  keys.store("game.example", 3102, key_a, true);
  keys.store("other.example", 3102, key_b);
  string_writer writer;
  keys.write_xml(writer);
  // In the marked entry the element comes right after the fingerprint, at leaf indentation.
  EXPECT_NE(std::string::npos, writer.written.find(std::string("<fingerprint>") + key_a +
                                                   "</fingerprint>\n    <vouched_by_authority>1</vouched_by_authority>\n"
                                                   "  </server_key>\n"));
  // Only the marked entry carries the element.
  EXPECT_EQ(writer.written.find("<vouched_by_authority>"), writer.written.rfind("<vouched_by_authority>"));

  string_reader reader(writer.written);
  char tag[100];
  ASSERT_EQ(1, reader.read_tag(tag, sizeof tag));
  known_server_keys loaded;
  loaded.read_xml(reader);
  // The loaded entries keep the mark exactly where it was written.
  ASSERT_NE(nullptr, loaded.entry("game.example", 3102));
  EXPECT_TRUE(loaded.entry("game.example", 3102)->vouched_by_authority);
  EXPECT_FALSE(loaded.entry("other.example", 3102)->vouched_by_authority);
  loaded.store("game.example", 3102, key_b);
  EXPECT_FALSE(loaded.entry("game.example", 3102)->vouched_by_authority);
}

TEST(KnownServerKeys, BadEntriesInAFileAreDroppedWithOneLine) {
  // The file holds one good entry with an unknown child, three bad entries (no host, a junk
  // fingerprint, a non-numeric port), a stray element and max_entries + 10 good entries. With the
  // first good one that makes 75 usable entries against a cap of 64, so 11 are dropped for the cap
  // and 3 as bad: 14 in all.
  std::string text = "<server_key_list>\n";
  text += std::string("<server_key><host>ok.example</host><port>1</port><fingerprint>") + key_a +
          "</fingerprint><extra><x>1</x></extra></server_key>\n";
  text += std::string("<server_key><port>2</port><fingerprint>") + key_a + "</fingerprint></server_key>\n";
  text += "<server_key><host>bad.example</host><port>3</port><fingerprint>junk</fingerprint></server_key>\n";
  text += std::string("<server_key><host>bad.example</host><port>x</port><fingerprint>") + key_a +
          "</fingerprint></server_key>\n";
  text += "<stray>1</stray>\n";
  for (int i = 0; i < known_server_keys::max_entries + 10; i++)
    text += "<server_key><host>many.example</host><port>" + std::to_string(100 + i) + "</port><fingerprint>" +
            key_b + "</fingerprint></server_key>\n";
  text += "</server_key_list>\n<after>1</after>\n";
  string_reader reader(text);
  char tag[100];
  ASSERT_EQ(1, reader.read_tag(tag, sizeof tag));
  known_server_keys keys;
  log_capture log;
  keys.read_xml(reader);
  // The drops are reported in one summary warning, and store logs nothing while reading.
  EXPECT_EQ(1, log.count("Warning in known_server_keys::read_xml(), 14 unusable server key entries dropped.\n"));
  EXPECT_EQ(0, log.count("known_server_keys::store()"));
  // Earlier entries win: the list fills to its cap and keeps the first good entry.
  EXPECT_EQ((size_t)known_server_keys::max_entries, keys.entries().size());
  EXPECT_STREQ(key_a, keys.find("ok.example", 1));
  // The entry with the junk fingerprint is not stored.
  EXPECT_EQ(nullptr, keys.find("bad.example", 3));
  // The reader stands after the list, ready for the next element.
  ASSERT_EQ(1, reader.read_tag(tag, sizeof tag));
  EXPECT_STREQ("after", tag);
}

class SystemFileKeys : public ::testing::Test {
 protected:
  // The system file lives directly in the temporary directory.
  std::string system_path() const { return tmp.file("vandrel.cfg"); }
  temp_dir tmp;
};

TEST_F(SystemFileKeys, AFileWithoutKeysLoadsAndSavesUnchanged) {
  // A system file with no server_key_list element, ending in a blank line.
  std::string old_file = std::string(system_header) +
                         "<system_config_list>\n"
                         "  <uuid>0123456789abcdef0123456789abcdef</uuid>\n"
                         "  <uuid_create_time>5</uuid_create_time>\n"
                         "  <system_audio_enable>1</system_audio_enable>\n"
                         "  <last_voting_time>6</last_voting_time>\n"
                         "  <last_voting_reminder_time>7</last_voting_reminder_time>\n"
                         "  <voting_reminders>1</voting_reminders>\n"
                         "</system_config_list>\n\n";
  write_whole_file(system_path(), old_file);
  VConfig config(tmp.path());
  config.load_system_config_file();
  EXPECT_TRUE(config.server_keys().empty());
  EXPECT_STREQ("0123456789abcdef0123456789abcdef", config.get_uuid());
  ASSERT_TRUE(config.save_system_config_file());
  // The save writes the file back byte for byte, so an empty list adds no element.
  EXPECT_EQ(old_file, read_whole_file(system_path()));
}

TEST_F(SystemFileKeys, KeysAreSavedWithTheSystemFileAndLoadedBack) {
  {
    VConfig config(tmp.path());
    config.load_system_config_file();
    config.set_vote_menu_entry(2, "Two", "u2");
    ASSERT_TRUE(config.server_keys().store("127.0.0.1", 4000, key_a));
    ASSERT_TRUE(config.save_system_config_file());
  }
  std::string text = read_whole_file(system_path());
  // The list is indented as a child of system_config_list, after the vote urls and before the
  // closing tag.
  size_t list = text.find("  <server_key_list>\n    <server_key>\n      <host>127.0.0.1</host>\n");
  ASSERT_NE(std::string::npos, list);
  EXPECT_LT(text.find("<vote_menu2_url>"), list);
  EXPECT_LT(list, text.find("</system_config_list>"));

  VConfig loaded(tmp.path());
  log_capture log;
  loaded.load_system_config_file();
  EXPECT_STREQ(key_a, loaded.server_keys().find("127.0.0.1", 4000));
  EXPECT_STREQ("Two", loaded.get_vote_menu_name(2));
  // A file saved this way loads without any warning.
  EXPECT_FALSE(log.contains("Warning"));
}

}  // namespace
