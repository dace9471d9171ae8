/*
 * Tests the debug log and the choice of the settings directory. debug_log_message writes a line
 * only when the global debug_level and the category bits allow it. A named log file opens lazily
 * on the first write and stops receiving lines once closed. An auto-open name inside a temporary
 * directory fails only once and then leaves logging on standard output.
 * quor_client_set_up_config_directory prefers $HOME/.<base> and checks its fallbacks. Fallbacks
 * that another user could have planted are refused, and the settings are then kept in memory only.
 * Tests save and restore the global level, HOME, the working directory and the temporary directory
 * they change.
 */
#include "util/debug_log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "support/as_nobody.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "util/player_notices.h"

namespace {

struct gate_case {
  int level;
  int categories;
  bool written;
};

TEST(DebugLogMessage, CategoryGateFollowsLevelAndTraceBit) {
  // Per the table: level 0 writes nothing. At level 1, categories 0x001, 0x004 and 0x010 are
  // written but 0x100 is not. At level 2, 0x104 is still refused because 0x100 is set. At level 3
  // it passes. Categories 0 are never written, even at level 3.
  const gate_case cases[] = {
      {0, 0x004, false}, {0, 0x100, false}, {1, 0x004, true},  {1, 0x100, false}, {1, 0x001, true},
      {2, 0x002, true},  {2, 0x104, false}, {3, 0x104, true},  {3, 0x100, true},  {3, 0, false},
      {1, 0x010, true},  {2, 0x080, true},
  };
  // debug_level is global, so it is saved before the cases and restored after them.
  int saved = debug_level;
  for (const gate_case& c : cases) {
    log_capture log;
    debug_level = c.level;
    debug_log_message("gate line", c.categories);
    EXPECT_EQ(log.contains("gate line\n"), c.written) << "level " << c.level << " categories " << c.categories;
  }
  debug_level = saved;
}

TEST(DebugLogFile, LazyOpenAppendsAndCloseStopsFileOutput) {
  temp_dir dir;
  std::string path = dir.file("log.txt");
  quor_client_set_debug_logfile_name(path.c_str());
  EXPECT_FALSE(quor_client_debug_logfile_is_open());
  // Setting the name did not open the file; this first line opens it.
  debug_log("first line\n");
  EXPECT_TRUE(quor_client_debug_logfile_is_open());
  {
    log_capture log;
    // Renaming while the file is open is refused with an error, and the old name stays, as the
    // next check shows.
    quor_client_set_debug_logfile_name("/elsewhere");
    EXPECT_TRUE(log.contains("Error in quor_client_set_debug_logfile_name(), logfile already open."));
  }
  EXPECT_STREQ(quor_client_get_debug_logfile_name(), path.c_str());
  quor_client_debug_logfile_close();
  debug_log("after close\n");
  // After a close, the next debug_log does not reopen the file, so "after close" never reaches it.
  EXPECT_FALSE(quor_client_debug_logfile_is_open());
  {
    log_capture log;
    quor_client_debug_logfile_close();
    EXPECT_TRUE(log.contains("Error in quor_client_debug_logfile_close(), no logfile open."));
  }
  std::ifstream in(path);
  std::stringstream content;
  content << in.rdbuf();
  EXPECT_NE(content.str().find("first line\n"), std::string::npos);
  EXPECT_EQ(content.str().find("after close"), std::string::npos);
}

TEST(DebugLogFile, UnwritableAutoOpenDirectoryFallsBackToStdoutOnly) {
  temp_dir dir;
  std::string blocked = dir.file("not-a-dir");
  // A regular file used as the temporary directory makes every open inside it fail.
  std::ofstream(blocked) << "x";
  debug_log_set_tmp_directory((blocked + "/").c_str());
  quor_client_set_autoopen_debug_logfile_name("vandrel_vclient.txt");
  {
    log_capture log;
    debug_log("one\n");
    debug_log("two\n");
    // Two lines but a single failure message: after a failure the file is not tried again on each
    // line.
    EXPECT_EQ(log.count("failed to open logfile"), 1) << "a failed open must not be retried on every line";
  }
  EXPECT_TRUE(quor_client_debug_logfile_failed());
  EXPECT_EQ(std::string(quor_client_get_debug_logfile_name()), blocked + "/vandrel_vclient.txt");
  EXPECT_FALSE(quor_client_debug_logfile_is_open());
  // A new name clears the failure.
  quor_client_set_autoopen_debug_logfile_name("other.txt");
  debug_log_set_tmp_directory((dir.path() + "/").c_str());
  // The new name clears the failure flag. Once the temporary directory points at a real directory,
  // the file is already open without any further debug_log call.
  EXPECT_FALSE(quor_client_debug_logfile_failed());
  EXPECT_TRUE(quor_client_debug_logfile_is_open());
  quor_client_debug_logfile_close();
  debug_log_set_tmp_directory(nullptr);
}

// Saves HOME, telling unset apart from set, and the current directory, and restores both after
// each test because the tests change them.
class ConfigDirectory : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* home = getenv("HOME");
    saved_home = home ? home : "";
    had_home = home != nullptr;
    char buffer[4096];
    // When getcwd fails, "/" is restored instead.
    saved_cwd = getcwd(buffer, sizeof buffer) ? buffer : "/";
  }
  void TearDown() override {
    if (had_home)
      setenv("HOME", saved_home.c_str(), 1);
    else
      unsetenv("HOME");
    EXPECT_EQ(chdir(saved_cwd.c_str()), 0);
  }
  std::string saved_home, saved_cwd;
  bool had_home = false;
};

TEST_F(ConfigDirectory, ChoosesHomeThenFallsBackToCurrentDirectory) {
  temp_dir home, cwd;
  setenv("HOME", home.path().c_str(), 1);
  ASSERT_EQ(quor_client_set_up_config_directory("VandrelTest"), 1);
  EXPECT_EQ(std::string(quor_client_get_config_directory()), home.path() + "/.VandrelTest");
  struct stat info;
  ASSERT_EQ(stat((home.path() + "/.VandrelTest").c_str(), &info), 0);
  // The directory is created private: only the owner may read, write or enter it.
  EXPECT_EQ(info.st_mode & 0777, 0700u);

  // A second call logs the change and replaces the choice; an unusable HOME falls back to ".<base>".
  std::string blocked = home.file("file-not-dir");
  std::ofstream(blocked) << "x";
  setenv("HOME", blocked.c_str(), 1);
  // Moving into a fresh temporary directory makes the relative ".Vandrel" fallback land there and
  // not in the test's own working directory.
  ASSERT_EQ(chdir(cwd.path().c_str()), 0);
  log_capture log;
  ASSERT_EQ(quor_client_set_up_config_directory("Vandrel"), 1);
  EXPECT_TRUE(log.contains("attempt to change config directory path after initial configuration."));
  EXPECT_TRUE(log.contains("Old path '" + home.path() + "/.VandrelTest', new base name 'Vandrel'"));
  EXPECT_TRUE(log.contains("[FAIL]"));
  EXPECT_STREQ(quor_client_get_config_directory(), ".Vandrel");
}

// What a child process chose as nobody: 0 directory taken, 1 settings in memory, more a fault.
struct directory_choice {
  int result;
  std::string directory;
};

// With HOME unwritable, each fallback that another user planted (a directory of theirs, a link,
// a directory of ours others may read) is refused before anything is written into it.
TEST_F(ConfigDirectory, FallbacksOthersCouldHavePlantedAreRefused) {
  temp_dir root;
  std::string home = root.file("home"), cwd = root.file("cwd"), tmp = root.file("tmp"), own = root.file("own");
  // root is 0755 so the user nobody can pass through it. cwd and tmp are world-writable with the
  // sticky bit, as /tmp is. own is private and handed to nobody.
  ASSERT_EQ(mkdir(home.c_str(), 0755), 0);
  ASSERT_EQ(mkdir(cwd.c_str(), 0777), 0);
  ASSERT_EQ(mkdir(tmp.c_str(), 0777), 0);
  ASSERT_EQ(mkdir(own.c_str(), 0700), 0);
  chmod(root.path().c_str(), 0755);
  chmod(cwd.c_str(), 01777);
  chmod(tmp.c_str(), 01777);
  give_to_nobody(own);
  // ./.Vandrel: someone else's, open to all. /tmp/Vandrel: a link to a private directory of the
  // user. ./Vandrel: the user's own but readable by others.
  ASSERT_EQ(mkdir((cwd + "/.Vandrel").c_str(), 0777), 0);
  chmod((cwd + "/.Vandrel").c_str(), 0777);
  ASSERT_EQ(symlink(own.c_str(), (tmp + "/Vandrel").c_str()), 0);
  ASSERT_EQ(mkdir((cwd + "/Vandrel").c_str(), 0755), 0);
  give_to_nobody(cwd + "/Vandrel");
  if (geteuid() != 0) {
    // An ordinary user cannot plant a directory of another user; the other cases still apply.
    chmod((cwd + "/.Vandrel").c_str(), 0755);
    chmod(home.c_str(), 0555);
  }
  setenv("HOME", home.c_str(), 1);
  int result = run_as_nobody([&] {
    // Each return code from 10 to 14 names the check that failed inside the child; 0 means every
    // check passed.
    if (chdir(cwd.c_str()) != 0) return 10;
    debug_log_set_tmp_directory((tmp + "/").c_str());
    log_capture log;
    int chosen = quor_client_set_up_config_directory("Vandrel");
    // A result of 0 together with a null directory means no directory was taken.
    if (chosen != 0 || quor_client_get_config_directory()) return 11;
    if (!quor_client_settings_in_memory_only()) return 12;
    // Each of the three fallbacks must be named in its own warning, in the form given: ".Vandrel"
    // and "Vandrel" relative to the working directory, and the full path under tmp.
    for (const std::string& refused : {std::string(".Vandrel"), tmp + "/Vandrel", std::string("Vandrel")})
      if (!log.contains("Warning in quor_client_set_up_config_directory(), not using '" + refused + "'")) return 13;
    std::string notices;
    if (!take_player_notices(notices) || notices.find("kept in memory only") == std::string::npos) return 14;
    return 0;
  });
  EXPECT_EQ(result, 0);
  // Nothing was written into what was planted, not even the test file.
  EXPECT_EQ(system(("test -z \"$(find '" + cwd + "' '" + own + "' -mindepth 1 ! -name Vandrel ! -name .Vandrel)\"")
                       .c_str()),
            0);
}

TEST_F(ConfigDirectory, UnwritableHomeUsesAPrivateFallbackAndSaysSo) {
  temp_dir root;
  std::string home = root.file("home"), cwd = root.file("cwd");
  ASSERT_EQ(mkdir(home.c_str(), 0555), 0);
  ASSERT_EQ(mkdir(cwd.c_str(), 0777), 0);
  chmod(root.path().c_str(), 0755);
  chmod(cwd.c_str(), 01777);
  setenv("HOME", home.c_str(), 1);
  int result = run_as_nobody([&] {
    if (chdir(cwd.c_str()) != 0) return 10;
    if (quor_client_set_up_config_directory("Vandrel") != 1) return 11;
    if (std::string(quor_client_get_config_directory()) != ".Vandrel") return 12;
    std::string notices;
    if (!take_player_notices(notices) || notices.find("they are kept in '.Vandrel'") == std::string::npos) return 13;
    return 0;
  });
  EXPECT_EQ(result, 0);
  struct stat info;
  ASSERT_EQ(lstat((cwd + "/.Vandrel").c_str(), &info), 0);
  // Masking with 07777 also covers the setuid, setgid and sticky bits, so the mode must be exactly
  // 0700. lstat makes sure a link in that place would not pass.
  EXPECT_EQ(info.st_mode & 07777, 0700u);
  EXPECT_EQ(info.st_uid, nobody_uid());
}

TEST_F(ConfigDirectory, MissingHomeFailsWithItsMessage) {
  unsetenv("HOME");
  log_capture log;
  EXPECT_EQ(quor_client_set_up_config_directory("Vandrel"), 0);
  EXPECT_TRUE(log.contains("unable to fetch home directory - please set HOME environment variable and restart."));
  // A null base name also gives 0.
  EXPECT_EQ(quor_client_set_up_config_directory(nullptr), 0);
}

}  // namespace
