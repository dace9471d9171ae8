// The soundpack's updater thread: its attempts, waits, lock file and log lines.
#include "update/soundpack_updater.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>

#include "http_test_servers.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "update/download_test_support.h"
#include "update/file_list_fixtures.h"
#include "util/background_threads.h"
#include "util/file_utils.h"
#include "util/threads.h"

namespace {

class soundpack_updates : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(scratch.path().empty());
    open_for_nginx(scratch.path());
    www = scratch.file("www");
    config = scratch.file("config");
    make_directories(www);
    files = {{"door.ogg", fake_hash(1), std::string(2000, 'd')}, {"steps/step.ogg", fake_hash(2), "step"}};
    publish(www, files);
    make_directories(scratch.path() + "/nginx");
    nginx = std::make_unique<nginx_server>(www, scratch.path() + "/nginx");
    ASSERT_TRUE(nginx->running()) << nginx->failure();
    settings.config_directory = config;
    settings.host = "127.0.0.1";
    settings.port = nginx->port();
  }

  std::string soundpack() const { return config + "/soundpack/"; }

  temp_dir scratch;
  std::string www, config;
  std::vector<published_file> files;
  std::unique_ptr<nginx_server> nginx;
  soundpack_updater_settings settings;
};

TEST_F(soundpack_updates, AttemptFillsTheSoundpackThenFindsItCurrent) {
  log_capture log;
  ASSERT_EQ(soundpack_update_attempt(settings), soundpack_attempt::succeeded);
  EXPECT_EQ(file_bytes(soundpack() + "door.ogg"), files[0].bytes);
  EXPECT_EQ(file_bytes(soundpack() + "steps/step.ogg"), "step");
  EXPECT_TRUE(file_exists(soundpack() + "download.lck"));
  EXPECT_TRUE(file_exists(soundpack() + "update_manifest.lst"));
  EXPECT_TRUE(log.contains("Error loading manifest file '" + soundpack() + "update_manifest.lst', creating new.\n"));
  EXPECT_TRUE(log.contains("2 files to update.\n"));
  EXPECT_TRUE(log.contains("2/2 files successfully updated.\n"));
  EXPECT_TRUE(log.contains("Soundpack update success, sleeping six hours.\n"));

  log.clear();
  ASSERT_EQ(soundpack_update_attempt(settings), soundpack_attempt::succeeded);
  EXPECT_FALSE(log.contains("files successfully updated"));
  EXPECT_FALSE(log.contains("Everything appears"));  // verbose messages stay off
  EXPECT_TRUE(log.contains("Soundpack update success, sleeping six hours.\n"));
}

TEST_F(soundpack_updates, UnreachableServerFailsTheAttempt) {
  settings.port = pick_free_loopback_port();
  log_capture log;
  EXPECT_EQ(soundpack_update_attempt(settings), soundpack_attempt::failed);
  EXPECT_TRUE(
      log.contains("Error fetching update file 'file_manifest_audio.txt.gz' from remote server, aborting update.\n"));
  EXPECT_TRUE(log.contains("Soundpack update failed?  Trying again in ten minutes.\n"));
}

TEST_F(soundpack_updates, UnusableDirectoryFailsTheAttempt) {
  make_directories(config);
  write_file(config + "/soundpack", "a file where the folder belongs");
  log_capture log;
  EXPECT_EQ(soundpack_update_attempt(settings), soundpack_attempt::failed);
  EXPECT_TRUE(log.contains("Unable to create soundpack directory '" + soundpack() + "'.\n"));
}

TEST_F(soundpack_updates, AnotherProcessHoldingTheLockMakesTheAttemptStandAside) {
  make_directories(soundpack());
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t holder = fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    // Another client process: takes the lock and keeps it until it is ended.
    int fd = lock_file((soundpack() + "download.lck").c_str());
    char answer = fd >= 0 ? 'y' : 'n';
    if (write(ready[1], &answer, 1) != 1) _exit(1);
    sleep(30);
    _exit(0);
  }
  close(ready[1]);
  char answer = 0;
  ASSERT_EQ(read(ready[0], &answer, 1), 1);
  close(ready[0]);
  ASSERT_EQ(answer, 'y');
  {
    log_capture log;
    EXPECT_EQ(soundpack_update_attempt(settings), soundpack_attempt::already_running);
    EXPECT_TRUE(log.contains("Soundpack update already in progress, doing nothing.\n"));
    EXPECT_FALSE(file_exists(soundpack() + "door.ogg"));
  }
  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  // The lock goes with its process; the file stays.
  EXPECT_EQ(soundpack_update_attempt(settings), soundpack_attempt::succeeded);
  EXPECT_TRUE(file_exists(soundpack() + "download.lck"));
}

// Entries naming what the client keeps in the folder for itself (the custom folder, the
// exclusion list, the lock, the manifest, the temporary folder) are refused, however they are
// spelled, and the player's files stay as they were; so does a folder link leading into them.
TEST_F(soundpack_updates, TheClientsOwnNamesAreNeverWritten) {
  make_directories(soundpack() + "custom");
  make_directories(soundpack() + "h");
  write_file(soundpack() + "custom/mine.ogg", "my own sound");
  write_file(soundpack() + "update_exclude.lst", "# my exclusions\n");
  ASSERT_EQ(symlink("../custom", (soundpack() + "h/mine").c_str()), 0);
  const char* names[] = {"custom/mine.ogg", "./custom/mine.ogg", "custom//new.ogg", "update_exclude.lst",
                         "download.lck",    "update_manifest.lst", "tmp/update.tmp", "./tmp"};
  std::string hostile;
  int seed = 100;
  for (const char* name : names) {
    hostile += fake_hash(seed++) + " 5 " + name + "\n";
    std::string path = www + "/soundpack/" + name;
    make_directories(path.substr(0, path.rfind('/')));
    write_file(path, "bad!!");
  }
  hostile += fake_hash(seed++) + " 5 h/mine/linked.ogg\n";
  make_directories(www + "/soundpack/h/mine");
  write_file(www + "/soundpack/h/mine/linked.ogg", "bad!!");
  publish(www, files, hostile);
  log_capture log;
  ASSERT_EQ(soundpack_update_attempt(settings), soundpack_attempt::succeeded);
  for (const char* name : names)
    EXPECT_TRUE(log.contains(std::string("Refusing file '") + name + "' - a name the client keeps for itself.\n"))
        << name << "\n" << log.text();
  EXPECT_TRUE(log.contains(
      "Refusing file 'h/mine/linked.ogg' - its directory leads into a folder the client keeps for itself.\n"));
  EXPECT_EQ(file_bytes(soundpack() + "custom/mine.ogg"), "my own sound");
  EXPECT_FALSE(file_exists(soundpack() + "custom/new.ogg"));
  EXPECT_FALSE(file_exists(soundpack() + "custom/linked.ogg"));
  EXPECT_EQ(file_bytes(soundpack() + "update_exclude.lst"), "# my exclusions\n");
  EXPECT_EQ(file_bytes(soundpack() + "download.lck"), "");
  EXPECT_EQ(file_bytes(soundpack() + "update_manifest.lst").find("bad!!"), std::string::npos);
  EXPECT_EQ(file_bytes(soundpack() + "update_manifest.lst").find("custom"), std::string::npos);
  EXPECT_EQ(file_bytes(soundpack() + "door.ogg"), files[0].bytes);
}

// A link planted at the lock or at the temporary folder never leads the updater to write where
// it points; the attempt fails and says why.
TEST_F(soundpack_updates, PlantedLinksAtTheLockOrTheTemporaryFolderAreRefused) {
  std::string outside = scratch.file("outside");
  make_directories(outside);
  struct row {
    const char* what;
    const char* link_name;
    std::string target;
    const char* log;
  } rows[] = {
      {"lock", "download.lck", outside + "/lock",
       "(not a regular file), no soundpack update.\n"},
      {"temporary folder", "tmp", outside, "Unable to access temporary download file '"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    make_directories(soundpack());
    std::string link = soundpack() + r.link_name;
    ASSERT_EQ(symlink(r.target.c_str(), link.c_str()), 0);
    log_capture log;
    EXPECT_EQ(soundpack_update_attempt(settings), soundpack_attempt::failed);
    EXPECT_TRUE(log.contains(r.log)) << log.text();
    EXPECT_FALSE(file_exists(outside + "/lock"));
    EXPECT_FALSE(file_exists(outside + "/update.tmp"));
    EXPECT_FALSE(file_exists(soundpack() + "door.ogg"));
    ASSERT_EQ(unlink(link.c_str()), 0);
  }
  // With the links gone the update runs.
  EXPECT_EQ(soundpack_update_attempt(settings), soundpack_attempt::succeeded);
  EXPECT_EQ(file_bytes(soundpack() + "door.ogg"), files[0].bytes);
}

int64_t frozen_now = 0;
int64_t frozen_clock() { return frozen_now; }

// 15,000 refused names: the lines they cause share the game connection's log budget, so the
// log grows by the burst and one note, not by a line per name.
TEST_F(soundpack_updates, RefusedNamesShareTheServerLogBudget) {
  std::string hostile;
  for (int i = 0; i < 15000; i++) hostile += fake_hash(i) + " 3 ../escape-attempt-" + std::to_string(i) + "\n";
  publish(www, files, hostile);
  debug_log_set_clock(frozen_clock);  // a full budget that does not refill during the run
  log_capture log;
  ASSERT_EQ(soundpack_update_attempt(settings), soundpack_attempt::succeeded);
  debug_log_set_clock(nullptr);
  EXPECT_LT(log.text().size(), (size_t)server_log_burst + 4096) << log.count("Refusing file");
  EXPECT_GT(log.count("Refusing file '../escape-attempt-"), 100);
  EXPECT_LT(log.count("Refusing file '../escape-attempt-"), 15000);
  EXPECT_TRUE(log.contains("caused by server data were left out")) << log.text().substr(log.text().size() - 2000);
  EXPECT_EQ(file_bytes(soundpack() + "door.ogg"), files[0].bytes);
}

TEST_F(soundpack_updates, ThreadPausesAttemptsAndWaitsAsTheOutcomeSays) {
  background_threads threads;
  quor_thread_blocker finished;
  settings.pause_ms = 50;
  settings.success_wait_ms = 10;
  settings.failure_wait_ms = 10;
  settings.attempts = 2;
  settings.finished = &finished;
  log_capture log;
  ASSERT_TRUE(start_soundpack_updater(threads, settings));
  finished.block();
  EXPECT_EQ(log.count("Soundpack update success, sleeping six hours.\n"), 2);
  EXPECT_EQ(log.count("files successfully updated"), 1);
  EXPECT_EQ(file_bytes(soundpack() + "door.ogg"), files[0].bytes);
}

TEST_F(soundpack_updates, StopAtProgramEndEndsAThreadThatIsWaiting) {
  background_threads threads;
  quor_thread_blocker finished;
  settings.pause_ms = 600000;
  settings.finished = &finished;
  ASSERT_TRUE(start_soundpack_updater(threads, settings));
  // Without the stop the thread would wait ten minutes before its first attempt.
  threads.stop();
  EXPECT_EQ(threads.threads_running(), 0);
  finished.block();
  EXPECT_FALSE(file_exists(soundpack() + "door.ogg"));
}

// A server that goes silent after the list's headers would hold a transfer for its idle limit
// (30 s); the stop ends it at the next short wait, and the join with it.
TEST_F(soundpack_updates, StopAtProgramEndEndsATransferInHand) {
  script_http_server stalled("stall_after_headers");
  settings.port = stalled.port();
  settings.pause_ms = 0;
  ASSERT_EQ(settings.download_limits.idle_ms, 30000);
  background_threads threads;
  log_capture log;
  ASSERT_TRUE(start_soundpack_updater(threads, settings));
  // The stop may come at any step; by now the list's transfer is waiting on the silent server.
  sleep_ms(500);
  auto before = std::chrono::steady_clock::now();
  threads.stop();
  auto took = std::chrono::steady_clock::now() - before;
  EXPECT_LT(took, std::chrono::seconds(3));
  EXPECT_TRUE(log.contains("quor_http_downloader::download() - stopped: the program is closing.\n")) << log.text();
  EXPECT_EQ(threads.threads_running(), 0);
}

TEST(SoundpackUpdaterSettings, DefaultsAreTheClientsTimings) {
  soundpack_updater_settings settings;
  EXPECT_EQ(settings.pause_ms, 3000);
  EXPECT_EQ(settings.failure_wait_ms, 600000);
  EXPECT_EQ(settings.success_wait_ms, 21600000);
  EXPECT_EQ(settings.attempts, -1);
}

}  // namespace
