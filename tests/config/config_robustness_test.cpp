// Damaged files and failing disks: loads stay usable and saves never leave a half-written file.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include "config/char_config.h"
#include "config/settings_table.h"
#include "config/vconfig.h"
#include "support/temp_dir.h"
#include "util/debug_log.h"
#include "util/random.h"
#include "xml_test_support.h"

namespace {

// Gives the directory's entries other than "." and "..", in readdir's order, or an empty list when
// the directory cannot be opened.
std::vector<std::string> names_in(const std::string& directory) {
  std::vector<std::string> names;
  DIR* d = opendir(directory.c_str());
  if (!d) return names;
  while (dirent* entry = readdir(d))
    if (strcmp(entry->d_name, ".") != 0 && strcmp(entry->d_name, "..") != 0) names.push_back(entry->d_name);
  closedir(d);
  return names;
}

// A character with popups and a system file with vote entries, saved by the real code.
void save_sample(const std::string& directory, int popups, int url_length) {
  VConfig config(directory);
  // Loads the system file first, even from an empty directory, and selects the character so that
  // the automap size and popups land in its record.
  config.load_system_config_file();
  config.select_char_config("Bob");
  config.set_automap_size(42);
  for (int i = 0; i < popups; i++) {
    popup_geometry popup;
    popup.name = "popup " + std::to_string(i) + " <&>";
    popup.x = i;
    popup.width = 100 + i;
    config.store_popup_geometry(popup);
  }
  // Every vote entry gets a url of url_length 'u' characters, which lets a caller make the system
  // file larger.
  for (int i = 0; i < VConfig::vote_menu_entries; i++)
    config.set_vote_menu_entry(i, ("site " + std::to_string(i)).c_str(), std::string(url_length, 'u').c_str());
  // Saving the system file also writes char_configs/Bob.cfg, which the tests below read. A failed
  // assert only returns from this helper.
  ASSERT_TRUE(config.save_system_config_file());
}

// Everything a loaded record must satisfy whatever the file held.
void expect_checked(const char_config& config) {
  // The load checks run on a copy. Any number they change was one a loaded record should never
  // have held. Text fields are not compared.
  char_config corrected = config;
  apply_load_checks(&corrected);
  for (const setting_row& field : settings_table()) {
    if (field.number) {
      EXPECT_EQ(corrected.*field.number, config.*field.number) << field.element;
    }
  }
}

TEST(ConfigSaving, AFailedWriteLeavesThePreviousFilesIntact) {
  temp_dir tmp;
  save_sample(tmp.path(), 1, 10);
  const std::string system_path = tmp.file("vandrel.cfg");
  const std::string char_path = tmp.file("char_configs/Bob.cfg");
  const std::string old_system = read_whole_file(system_path);
  const std::string old_char = read_whole_file(char_path);
  ASSERT_FALSE(old_system.empty());
  ASSERT_FALSE(old_char.empty());

  // Both new files are far larger than the limit, so each write stops part way.
  const rlim_t limit = 600;
  // The file size limit is set only in a forked child, so the test process keeps writing normally.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the
    // child.
    signal(SIGXFSZ, SIG_IGN);
    rlimit small = {limit, limit};
    setrlimit(RLIMIT_FSIZE, &small);
    VConfig config(tmp.path());
    config.load_system_config_file();
    for (int i = 0; i < 100; i++) {
      popup_geometry popup;
      popup.name = "grown " + std::to_string(i);
      config.store_popup_geometry(popup);
    }
    for (int i = 0; i < VConfig::vote_menu_entries; i++)
      config.set_vote_menu_entry(i, "big", std::string(200, 'v').c_str());
    bool saved = config.save_system_config_file();
    // _exit skips the child's test teardown. Exit code 3 means the save reported failure, and 0
    // means it claimed success.
    _exit(saved ? 0 : 3);
  }
  int status = 0;
  ASSERT_EQ(child, waitpid(child, &status, 0));
  // An end by signal means the oversized write or a crash was not handled.
  ASSERT_TRUE(WIFEXITED(status)) << "child ended by signal " << WTERMSIG(status);
  EXPECT_EQ(3, WEXITSTATUS(status)) << "the save must report its failure";

  // Both files must be byte for byte what they were before the failed save.
  EXPECT_EQ(old_system, read_whole_file(system_path));
  EXPECT_EQ(old_char, read_whole_file(char_path));
  // No temporary files are left behind.
  EXPECT_EQ((std::vector<std::string>{"Bob.cfg"}), names_in(tmp.file("char_configs")));
  for (const std::string& name : names_in(tmp.path())) EXPECT_EQ(std::string::npos, name.find(".tmp")) << name;

  // The same save without the limit succeeds and replaces both.
  VConfig config(tmp.path());
  config.load_system_config_file();
  // A single large vote entry is enough to make the saved system file differ from the old one.
  config.set_vote_menu_entry(0, "big", std::string(200, 'v').c_str());
  EXPECT_TRUE(config.save_system_config_file());
  EXPECT_NE(old_system, read_whole_file(system_path));
}

// Every prefix of a saved character file is written, from empty to whole, and each one is loaded.
TEST(ConfigLoading, TruncatedCharacterFileAtEveryOffset) {
  temp_dir source;
  save_sample(source.path(), 3, 10);
  const std::string full = read_whole_file(source.file("char_configs/Bob.cfg"));
  ASSERT_GT(full.size(), 500u);

  temp_dir tmp;
  ASSERT_EQ(0, mkdir(tmp.file("char_configs").c_str(), 0700));
  // debug_level is global; it is lowered for the loop and restored after it.
  int saved_level = debug_level;
  // The warnings of a thousand damaged loads would drown the test output; level 1 still formats them.
  debug_level = 1;
  int loaded_count = 0;
  for (size_t length = 0; length <= full.size(); length++) {
    write_whole_file(tmp.file("char_configs/Bob.cfg"), full.substr(0, length));
    VConfig config(tmp.path());
    // A damaged file may yield no record. Any record it does yield must keep the character's name
    // and pass the load checks.
    char_config* loaded = config.get_or_load("Bob");
    if (loaded) {
      loaded_count++;
      EXPECT_EQ("Bob", loaded->name);
      expect_checked(*loaded);
    }
    // Whether or not the load worked, selecting the character must leave a current record.
    config.select_char_config("Bob");
    ASSERT_NE(nullptr, config.current_char_cfg()) << length;
  }
  debug_level = saved_level;
  // Some prefixes, at least the whole file, must load.
  EXPECT_GT(loaded_count, 0);
  // The record is read when get_or_load is called, not when complete is constructed, so writing
  // the full file afterwards still counts.
  VConfig complete(tmp.path());
  write_whole_file(tmp.file("char_configs/Bob.cfg"), full);
  ASSERT_NE(nullptr, complete.get_or_load("Bob"));
  // 42 and the three popups are what save_sample(…, 3, 10) stored.
  EXPECT_EQ(42, complete.get_or_load("Bob")->automap_size);
  EXPECT_EQ(3u, complete.get_or_load("Bob")->popup_window_list.size());
}

TEST(ConfigLoading, TruncatedSystemFileAtEveryOffset) {
  temp_dir source;
  save_sample(source.path(), 0, 5);
  const std::string full = read_whole_file(source.file("vandrel.cfg"));
  // 6 skips the "<uuid>" tag itself, leaving the 32 characters of the value.
  const std::string uuid_line = full.substr(full.find("<uuid>") + 6, 32);

  temp_dir tmp;
  int saved_level = debug_level;
  debug_level = 1;
  for (size_t length = 0; length <= full.size(); length++) {
    write_whole_file(tmp.file("vandrel.cfg"), full.substr(0, length));
    VConfig config(tmp.path());
    config.load_system_config_file();
    ASSERT_NE(nullptr, config.current_char_cfg()) << length;
    // Even when the file is cut before or inside the uuid, each load ends with a uuid of 32
    // characters.
    ASSERT_EQ(32u, strlen(config.get_uuid())) << length;
    // Vote names stay within 999 characters whatever the cut.
    for (int i = 0; i < VConfig::vote_menu_entries; i++) ASSERT_LE(strlen(config.get_vote_menu_name(i)), 999u);
  }
  debug_level = saved_level;
  // The loop's last pass wrote the whole file, so this load must give back the saved uuid and the
  // name of entry 15.
  VConfig config(tmp.path());
  config.load_system_config_file();
  EXPECT_EQ(uuid_line, config.get_uuid());
  EXPECT_STREQ("site 15", config.get_vote_menu_name(15));
}

TEST(ConfigLoading, BinaryAndHostileFilesLoadToUsableSettings) {
  quor_random noise;
  // The fixed seed gives the same noise on every run.
  noise.random_seed(12345);
  std::vector<std::string> files;
  for (int round = 0; round < 20; round++) {
    std::string bytes;
    // Twenty files of random bytes, each of random length.
    int length = noise.random_below(4000);
    for (int i = 0; i < length; i++) bytes += (char)noise.random_below(256);
    files.push_back(bytes);
  }
  // Markup-heavy noise reaches deeper into the reader than plain bytes.
  const char* pieces[] = {"<",
                          ">",
                          "</",
                          "single_config",
                          "name",
                          "Bob",
                          "&amp;",
                          "&",
                          "font_size",
                          "\n",
                          "popup_window_list",
                          "single_popup_window",
                          "<!--",
                          "9999999999999",
                          "-",
                          "x"};
  // Forty files that open with a well-formed character header followed by 300 random pieces.
  for (int round = 0; round < 40; round++) {
    std::string text = "<single_config><name>Bob</name>";
    // 16 is the number of pieces above.
    for (int i = 0; i < 300; i++) text += pieces[noise.random_below(16)];
    files.push_back(text);
  }
  // Two extremes: a long run of bare '<', and an open element followed by one long run of text.
  files.push_back(std::string(200000, '<'));
  files.push_back("<single_config>" + std::string(50000, 'n'));

  temp_dir tmp;
  ASSERT_EQ(0, mkdir(tmp.file("char_configs").c_str(), 0700));
  int saved_level = debug_level;
  debug_level = 1;
  for (const std::string& bytes : files) {
    // The same bytes serve as the character file and, after an XML declaration, as the system
    // file.
    write_whole_file(tmp.file("vandrel.cfg"), std::string("<?xml version=\"1\" encoding=\"x\"?>\n") + bytes);
    write_whole_file(tmp.file("char_configs/Bob.cfg"), bytes);
    VConfig config(tmp.path());
    config.load_system_config_file();
    // Loading the system file alone already leaves a current record, and selecting the character
    // afterwards must keep one.
    ASSERT_NE(nullptr, config.current_char_cfg());
    config.select_char_config("Bob");
    ASSERT_NE(nullptr, config.current_char_cfg());
    expect_checked(*config.current_char_cfg());
  }
  debug_level = saved_level;
}

}  // namespace
