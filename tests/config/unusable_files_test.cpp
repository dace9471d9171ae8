// Settings files that exist but cannot be used: never waited on, never overwritten silently.
// Each is kept beside itself under a new name before defaults are saved, and the player is told.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "config/set_aside_file.h"
#include "config/vconfig.h"
#include "support/as_nobody.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "util/debug_log.h"
#include "util/player_notices.h"
#include "xml_test_support.h"

namespace {

const char system_header[] = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n";

std::string bob_file(int automap_size) {
  return "<single_config>\n  <name>Bob</name>\n  <automap_size>" + std::to_string(automap_size) +
         "</automap_size>\n</single_config>\n";
}

// Names in a directory that begin with prefix.
std::vector<std::string> entries_starting(const std::string& directory, const std::string& prefix) {
  std::vector<std::string> found;
  if (DIR* d = opendir(directory.c_str())) {
    while (dirent* entry = readdir(d))
      if (strncmp(entry->d_name, prefix.c_str(), prefix.size()) == 0) found.push_back(entry->d_name);
    closedir(d);
  }
  return found;
}

// The one kept copy of a file, or "" when there is not exactly one.
std::string kept_copy_of(const std::string& directory, const std::string& name) {
  std::vector<std::string> kept = entries_starting(directory, name + ".unreadable-");
  return kept.size() == 1 ? directory + "/" + kept[0] : "";
}

std::string notices() {
  std::string text;
  take_player_notices(text);
  return text;
}

class UnusableFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(tmp.path().empty());
    ASSERT_EQ(0, mkdir(tmp.file("char_configs").c_str(), 0700));
    notices();
  }
  std::string char_dir() const { return tmp.file("char_configs"); }
  temp_dir tmp;
};

// A FIFO could be opened but never read to its end: loading must go on at once.
TEST_F(UnusableFiles, FifoSettingsFilesAreRefusedNotWaitedOn) {
  ASSERT_EQ(0, mkfifo(tmp.file("vandrel.cfg").c_str(), 0600));
  ASSERT_EQ(0, mkfifo(tmp.file("char_configs/Bob.cfg").c_str(), 0600));
  int result = run_in_child(
      [&] {
        log_capture log;
        VConfig config(tmp.path());
        config.load_system_config_file();
        config.select_char_config("Bob");
        if (!config.current_char_cfg() || config.current_char_cfg()->name != "Bob") return 10;
        if (log.count("is not usable (it is not a regular file)") != 2) return 11;
        if (!config.save_system_config_file()) return 12;
        return 0;
      },
      10);
  ASSERT_EQ(result, 0) << "201 means the load hung";
  for (const std::string& path : {tmp.file("vandrel.cfg"), tmp.file("char_configs/Bob.cfg")}) {
    struct stat info;
    ASSERT_EQ(0, lstat(path.c_str(), &info));
    EXPECT_TRUE(S_ISREG(info.st_mode)) << path << " is saved afresh";
  }
  struct stat kept;
  ASSERT_EQ(0, lstat(kept_copy_of(char_dir(), "Bob.cfg").c_str(), &kept));
  EXPECT_TRUE(S_ISFIFO(kept.st_mode));
  EXPECT_FALSE(kept_copy_of(tmp.path(), "vandrel.cfg").empty());
}

// Permission denied is no absent file: the player's settings must survive the save.
TEST_F(UnusableFiles, UnreadableFilesAreKeptBeforeDefaultsAreSaved) {
  const std::string system_text = std::string(system_header) +
                                  "<system_config_list>\n  <curr_config>Bob</curr_config>\n  "
                                  "<uuid>0123456789abcdef0123456789abcdef</uuid>\n</system_config_list>\n";
  write_whole_file(tmp.file("vandrel.cfg"), system_text);
  write_whole_file(tmp.file("char_configs/Bob.cfg"), bob_file(42));
  chmod(tmp.file("vandrel.cfg").c_str(), 0);
  chmod(tmp.file("char_configs/Bob.cfg").c_str(), 0);
  for (const std::string& path : {tmp.path(), char_dir(), tmp.file("vandrel.cfg"), tmp.file("char_configs/Bob.cfg")})
    give_to_nobody(path);
  int result = run_as_nobody([&] {
    log_capture log;
    VConfig config(tmp.path());
    config.load_system_config_file();
    config.select_char_config("Bob");
    if (config.get_automap_size() != 11) return 10;
    if (log.count("is not usable (it cannot be opened: Permission denied)") != 2) return 11;
    std::string shown = notices();
    if (shown.find("The settings file '" + tmp.file("vandrel.cfg") + "' could not be read") == std::string::npos)
      return 12;
    if (shown.find("char_configs/Bob.cfg' could not be read (it cannot be opened: Permission denied); it is kept "
                   "as '") == std::string::npos)
      return 13;
    return config.save_system_config_file() ? 0 : 14;
  });
  ASSERT_EQ(result, 0);
  std::string kept_char = kept_copy_of(char_dir(), "Bob.cfg");
  std::string kept_system = kept_copy_of(tmp.path(), "vandrel.cfg");
  ASSERT_FALSE(kept_char.empty());
  ASSERT_FALSE(kept_system.empty());
  EXPECT_EQ(bob_file(42), read_whole_file(kept_char));
  EXPECT_EQ(system_text, read_whole_file(kept_system));
  EXPECT_NE(std::string::npos, read_whole_file(tmp.file("char_configs/Bob.cfg")).find("<automap_size>11<"));
}

struct unparseable_case {
  const char* what;
  std::string bytes;
};

std::vector<unparseable_case> unparseable_files() {
  std::string nested;
  // About 7 MB: far deeper than the reader stores, and never closed.
  for (int i = 0; i < 700000; i++) nested += "<single_c>";
  std::string binary;
  for (int i = 0; i < 4096; i++) binary += (char)((i * 151 + 7) % 256);
  return {
      {"NUL byte in the name", std::string("<single_config>\n  <name>Bo\0b</name>\n  <automap_size>42</automap_size>\n"
                                           "</single_config>\n",
                                           88)},
      {"binary file", binary},
      {"deeply nested file", "<single_config><name>Bob</name>" + nested},
      {"another character's file", "<single_config>\n  <name>Rob</name>\n</single_config>\n"},
      {"cut short", bob_file(42).substr(0, 60)},
      {"number that is none", "<single_config>\n  <name>Bob</name>\n  <automap_size>x42</automap_size>\n"
                              "</single_config>\n"},
  };
}

TEST_F(UnusableFiles, UnparseableCharacterFilesAreKeptBeforeDefaultsAreSaved) {
  for (const unparseable_case& c : unparseable_files()) {
    temp_dir dir;
    ASSERT_EQ(0, mkdir((dir.path() + "/char_configs").c_str(), 0700));
    std::string path = dir.file("char_configs/Bob.cfg");
    write_whole_file(path, c.bytes);
    log_capture log;
    {
      VConfig config(dir.path());
      config.load_system_config_file();
      config.select_char_config("Bob");
      ASSERT_NE(nullptr, config.current_char_cfg()) << c.what;
      EXPECT_EQ("Bob", config.current_char_cfg()->name) << c.what;
      EXPECT_TRUE(config.save_system_config_file()) << c.what;
    }
    std::string kept = kept_copy_of(dir.file("char_configs"), "Bob.cfg");
    ASSERT_FALSE(kept.empty()) << c.what;
    EXPECT_TRUE(read_whole_file(kept) == c.bytes) << c.what << ": the kept copy is the file as it was";
    EXPECT_NE(std::string::npos, read_whole_file(path).find("<name>Bob</name>")) << c.what;
    std::string shown = notices();
    EXPECT_EQ(1, (int)std::count(shown.begin(), shown.end(), '\n')) << c.what << ": one line for the player\n"
                                                                    << shown;
    EXPECT_TRUE(log.contains("Warning in VConfig::keep_unusable_file(), settings file '" + path + "'")) << c.what;
  }
}

// What could be read from a damaged file is used; the file itself is kept as it was.
TEST_F(UnusableFiles, DamagedFileGivesWhatItHoldsAndIsKept) {
  std::string whole = bob_file(42);
  std::string cut = whole.substr(0, whole.find("</single_config>")) + "  <sky_bar>0</sky";
  write_whole_file(tmp.file("char_configs/Bob.cfg"), cut);
  VConfig config(tmp.path());
  config.load_system_config_file();
  config.select_char_config("Bob");
  EXPECT_EQ(42, config.get_automap_size());
  EXPECT_EQ(cut, read_whole_file(kept_copy_of(char_dir(), "Bob.cfg")));
  EXPECT_NE(std::string::npos, notices().find("(it is damaged)"));

  // A clean file is read and left alone.
  write_whole_file(tmp.file("char_configs/Al.cfg"), "<single_config>\n  <name>Al</name>\n</single_config>\n");
  EXPECT_NE(nullptr, config.get_or_load("Al"));
  EXPECT_TRUE(entries_starting(char_dir(), "Al.cfg.").empty());
  EXPECT_EQ("", notices());
}

TEST_F(UnusableFiles, SystemFileWithABadFirstLineIsKept) {
  const std::string text = "<?xml version=\"1.0\"?>\n<system_config_list>\n  <voting_reminders>0</voting_reminders>\n"
                           "</system_config_list>\n";
  write_whole_file(tmp.file("vandrel.cfg"), text);
  VConfig config(tmp.path());
  config.load_system_config_file();
  EXPECT_TRUE(config.save_system_config_file());
  EXPECT_EQ(text, read_whole_file(kept_copy_of(tmp.path(), "vandrel.cfg")));
  EXPECT_NE(std::string::npos, notices().find("its first line is not the XML declaration"));
  // An empty file holds nothing to keep.
  write_whole_file(tmp.file("vandrel.cfg"), "");
  VConfig again(tmp.path());
  again.load_system_config_file();
  EXPECT_EQ(1u, entries_starting(tmp.path(), "vandrel.cfg.").size());
}

// When the file cannot even be moved aside, no save writes over it.
TEST_F(UnusableFiles, AFileThatCannotBeMovedIsNeverOverwritten) {
  write_whole_file(tmp.file("char_configs/Bob.cfg"), std::string("<single_config><name>Bob\x01</name>"));
  give_to_nobody(tmp.path());
  give_to_nobody(tmp.file("char_configs/Bob.cfg"));
  // The character directory stays root's and closed to writing: no rename, no new file.
  chmod(char_dir().c_str(), 0755);
  int result = run_as_nobody([&] {
    log_capture log;
    VConfig config(tmp.path());
    config.load_system_config_file();
    config.select_char_config("Bob");
    if (!log.contains("cannot be moved aside (Permission denied); it will not be overwritten.")) return 10;
    if (notices().find("nor moved aside; it stays as it is") == std::string::npos) return 11;
    if (config.save_system_config_file()) return 12;
    if (!log.contains("Unable to save config file '" + tmp.file("char_configs/Bob.cfg") +
                      "': the file there could not be kept.")) return 13;
    return 0;
  });
  if (geteuid() != 0) GTEST_SKIP() << "the test needs a directory the child cannot write";
  EXPECT_EQ(result, 0);
  EXPECT_EQ(std::string("<single_config><name>Bob\x01</name>"), read_whole_file(tmp.file("char_configs/Bob.cfg")));
}

// The longest names: the file name fits, so its save and its kept copy must fit too.
TEST_F(UnusableFiles, LongestCharacterNamesAreSavedAndKept) {
  const std::string name(248, 'a');
  {
    VConfig config(tmp.path());
    config.load_system_config_file();
    config.select_char_config(name.c_str());
    config.set_automap_size(42);
    ASSERT_TRUE(config.save_system_config_file());
  }
  VConfig config(tmp.path());
  ASSERT_NE(nullptr, config.get_or_load(name.c_str()));
  EXPECT_EQ(42, config.get_or_load(name.c_str())->automap_size);
  EXPECT_TRUE(entries_starting(char_dir(), ".tmp").empty());

  write_whole_file(tmp.file("char_configs/" + name + ".cfg"), "binary\x01");
  VConfig damaged(tmp.path());
  EXPECT_EQ(nullptr, damaged.get_or_load(name.c_str()));
  std::vector<std::string> kept = entries_starting(char_dir(), std::string(200, 'a'));
  ASSERT_EQ(1u, kept.size());
  EXPECT_EQ(255u, kept[0].size());
  EXPECT_NE(std::string::npos, kept[0].find(".unreadable-"));
}

TEST(SetAside, NamesCarryTheDateAndNeverReplaceAFile) {
  temp_dir tmp;
  std::string path = tmp.file("Bob.cfg");
  // 2024-03-05 06:07:08 local time.
  struct tm when = {};
  when.tm_year = 124;
  when.tm_mon = 2;
  when.tm_mday = 5;
  when.tm_hour = 6;
  when.tm_min = 7;
  when.tm_sec = 8;
  when.tm_isdst = -1;
  time_t now = mktime(&when);
  std::vector<std::string> made;
  for (int i = 0; i < 3; i++) {
    write_whole_file(path, "version " + std::to_string(i));
    made.push_back(set_aside_unusable_file(path, now));
  }
  const std::string base = path + ".unreadable-20240305-060708";
  EXPECT_EQ((std::vector<std::string>{base, base + "-2", base + "-3"}), made);
  for (int i = 0; i < 3; i++) EXPECT_EQ("version " + std::to_string(i), read_whole_file(made[i]));
  EXPECT_FALSE(file_exists(path));
  EXPECT_EQ("", set_aside_unusable_file(path, now)) << "nothing to move";
}

}  // namespace
