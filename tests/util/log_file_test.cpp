// The debug log file lives under a fixed name in /tmp: whatever another user plants there, the
// client neither writes through it nor waits on it, and its own file stays private.
#include "util/log_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "support/as_nobody.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "util/debug_log.h"

namespace {

// Returns "" when the file does not exist, which lets the tests show that nothing was created.
std::string contents_of(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

mode_t mode_of(const std::string& path) {
  struct stat info;
  // lstat reports a link's own mode, not its target's; 0 means the path does not exist.
  return lstat(path.c_str(), &info) == 0 ? info.st_mode : 0;
}

// What fd 2 receives while body runs.
template <typename Body>
std::string standard_error_of(Body body) {
  temp_dir dir;
  std::string path = dir.file("stderr.txt");
  // stderr is flushed before fd 2 is moved and again before it is restored, so buffered text lands
  // on the right side of the capture. The capture works at the descriptor level, so writes that
  // bypass the stderr FILE are caught too.
  fflush(stderr);
  int saved = dup(2);
  int capture = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  dup2(capture, 2);
  close(capture);
  body();
  fflush(stderr);
  dup2(saved, 2);
  close(saved);
  return contents_of(path);
}

TEST(LogFile, NewFileIsPrivateAndAnOldReadableOneBecomesPrivate) {
  temp_dir dir;
  std::string path = dir.file("log.txt");
  // With umask 022 a plain create would give 0644, so a 0600 result shows that the mode is set on
  // purpose.
  umask(022);
  log_file file;
  std::string refusal;
  ASSERT_TRUE(file.open(path, &refusal)) << refusal;
  file.write("one\n", 4);
  file.close();
  EXPECT_EQ(mode_of(path) & 0777, 0600u);

  // An older readable log is made private when reopened, and new lines are added after the old
  // ones.
  chmod(path.c_str(), 0644);
  ASSERT_TRUE(file.open(path, &refusal)) << refusal;
  file.write("two\n", 4);
  file.close();
  EXPECT_EQ(mode_of(path) & 0777, 0600u);
  EXPECT_EQ(contents_of(path), "one\ntwo\n") << "the log grows across runs";
}

struct planted_case {
  const char* what;
  void (*plant)(const std::string& path, const std::string& victim);
  const char* reason;
};

TEST(LogFile, PlantedThingsAreRefusedAndLeftAlone) {
  const planted_case cases[] = {
      {"symbolic link to another file", [](const std::string& path, const std::string& victim) {
         ASSERT_EQ(symlink(victim.c_str(), path.c_str()), 0);
       }, "it is a symbolic link"},
      {"dangling symbolic link", [](const std::string& path, const std::string& victim) {
         // The link's target does not exist; the access check below shows that opening did not
         // create it through the link.
         ASSERT_EQ(symlink((victim + ".new").c_str(), path.c_str()), 0);
       }, "it is a symbolic link"},
      {"hard link to another file", [](const std::string& path, const std::string& victim) {
         // The path itself is a regular file, but its link count of 2 shows it is also reachable
         // as the victim.
         ASSERT_EQ(link(victim.c_str(), path.c_str()), 0);
       }, "it has other hard links"},
      {"FIFO with no reader", [](const std::string& path, const std::string&) {
         // With no reader, a blocking open for writing would wait indefinitely, so this case
         // finishes only if open does not wait on it.
         ASSERT_EQ(mkfifo(path.c_str(), 0666), 0);
       }, nullptr},
      {"directory", [](const std::string& path, const std::string&) { ASSERT_EQ(mkdir(path.c_str(), 0700), 0); },
       nullptr},
  };
  for (const planted_case& c : cases) {
    temp_dir dir;
    std::string path = dir.file("vandrel_vclient.txt");
    std::string victim = dir.file("victim.txt");
    std::ofstream(victim) << "victim\n";
    c.plant(path, victim);
    log_file file;
    std::string refusal;
    EXPECT_FALSE(file.open(path, &refusal)) << c.what;
    // Only some cases fix the exact reason text; every refusal must still give a non-empty reason.
    if (c.reason) {
      EXPECT_EQ(refusal, c.reason) << c.what;
    }
    EXPECT_FALSE(refusal.empty()) << c.what;
    EXPECT_EQ(contents_of(victim), "victim\n") << c.what;
    EXPECT_EQ(access((victim + ".new").c_str(), F_OK), -1) << c.what << ": nothing created through the link";
  }
}

TEST(LogFile, FileOfAnotherUserIsRefused) {
  if (geteuid() != 0) GTEST_SKIP() << "making a file of another user needs root";
  temp_dir dir;
  // The log's directory is shared like /tmp: anyone may create, only owners may remove.
  chmod(dir.path().c_str(), 01777);
  std::string theirs = dir.file("theirs.txt");
  std::ofstream(theirs) << "nobody's\n";
  give_to_nobody(theirs);
  log_file file;
  std::string refusal;
  EXPECT_FALSE(file.open(theirs, &refusal));
  EXPECT_EQ(refusal, "it belongs to another user");

  // The other way round, as the user nobody with root's file writable by all.
  std::string roots = dir.file("roots.txt");
  std::ofstream(roots) << "root's\n";
  chmod(roots.c_str(), 0666);
  // Returns 1 only if nobody managed to open root's file; the contents checks below confirm that
  // neither file was written.
  int result = run_as_nobody([&] {
    log_file file;
    std::string refusal;
    // The kernel may refuse first (protected_regular); either way it is not opened.
    return file.open(roots, &refusal) ? 1 : 0;
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(contents_of(roots), "root's\n");
  EXPECT_EQ(contents_of(theirs), "nobody's\n");
}

TEST(LogFile, ASecondClientMarksItsLinesAndLinesStayWhole) {
  temp_dir dir;
  std::string path = dir.file("log.txt");
  log_file first, second;
  std::string refusal;
  ASSERT_TRUE(first.open(path, &refusal));
  ASSERT_TRUE(second.open(path, &refusal));
  EXPECT_FALSE(first.shared());
  // Both objects are in this process, so the second one's prefix holds the same pid that getpid
  // returns.
  ASSERT_TRUE(second.shared());
  std::string prefix = "[pid " + std::to_string((long)getpid()) + "] ";
  EXPECT_EQ(second.line_prefix(), prefix);
  first.write("a1\n", 3);
  second.write("b1\nb2\n", 6);
  second.write("b3 part", 7);
  second.write(" end\n", 5);
  first.write("a2\n", 3);
  // The first client's lines carry no mark. The second client's lines each carry the prefix, and a
  // line written in two calls gets it only once, at its start.
  EXPECT_EQ(contents_of(path), "a1\n" + prefix + "b1\n" + prefix + "b2\n" + prefix + "b3 part end\na2\n");
  // Once the first client has gone, the next one to open is the first again.
  first.close();
  second.close();
  log_file third;
  ASSERT_TRUE(third.open(path, &refusal));
  // Whatever marks the file as in use is released on close, so a later open counts as first again.
  EXPECT_FALSE(third.shared());
}

// The debug log keeps its name and place; a refused file leaves the client logging to standard
// output, says why on standard error, and never writes through what was planted.
TEST(DebugLogFile, PlantedLinkUnderTheFixedNameIsRefusedWithAMessage) {
  temp_dir dir;
  std::string victim = dir.file("victim.txt");
  std::ofstream(victim) << "victim\n";
  ASSERT_EQ(symlink(victim.c_str(), dir.file("vandrel_vclient.txt").c_str()), 0);
  debug_log_set_tmp_directory((dir.path() + "/").c_str());
  quor_client_set_autoopen_debug_logfile_name("vandrel_vclient.txt");
  log_capture log;
  // The refusal goes to fd 2, while the line itself still reaches standard output.
  std::string error = standard_error_of([] { debug_log("a line for the log\n"); });
  EXPECT_NE(error.find("Error in quor_client_try_open_debug_logfile(), not using log file '" + dir.path() +
                       "/vandrel_vclient.txt': it is a symbolic link."),
            std::string::npos)
      << error;
  EXPECT_TRUE(log.contains("a line for the log\n"));
  EXPECT_TRUE(quor_client_debug_logfile_failed());
  EXPECT_FALSE(quor_client_debug_logfile_is_open());
  EXPECT_EQ(contents_of(victim), "victim\n");
  // The temporary directory and the auto-open name are reset with null so later tests do not
  // inherit them.
  debug_log_set_tmp_directory(nullptr);
  quor_client_set_autoopen_debug_logfile_name(nullptr);
}

TEST(DebugLogFile, PlantedFifoDoesNotStopTheClient) {
  temp_dir dir;
  ASSERT_EQ(mkfifo(dir.file("vandrel_vclient.txt").c_str(), 0666), 0);
  // A reader keeps the FIFO open, so an open for writing would succeed: the type check refuses it.
  int reader = open(dir.file("vandrel_vclient.txt").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  // The client code runs in a child process, and its return value reports whether the file was
  // marked failed.
  int result = run_in_child(
      [&] {
        debug_log_set_tmp_directory((dir.path() + "/").c_str());
        quor_client_set_autoopen_debug_logfile_name("vandrel_vclient.txt");
        debug_log("still running\n");
        return quor_client_debug_logfile_failed() ? 0 : 1;
      },
      10);
  char buffer[64];
  // A read of 0 or -1 means no byte was written into the FIFO.
  EXPECT_LE(read(reader, buffer, sizeof buffer), 0) << "nothing reached the FIFO";
  close(reader);
  EXPECT_EQ(result, 0);
}

TEST(DebugLogFile, ASecondClientSaysSoInTheLog) {
  temp_dir dir;
  std::string path = dir.file("log.txt");
  log_file first;
  std::string refusal;
  // This log_file holds the path first, so the debug log that opens it next is the second client
  // and marks its lines.
  ASSERT_TRUE(first.open(path, &refusal));
  quor_client_set_debug_logfile_name(path.c_str());
  int saved = debug_level;
  debug_level = 2;
  debug_log("from the second\n");
  debug_level = saved;
  quor_client_debug_logfile_close();
  std::string prefix = "[pid " + std::to_string((long)getpid()) + "] ";
  std::string text = contents_of(path);
  // The second client announces itself once, on a line that also carries its prefix, before its
  // own lines.
  EXPECT_NE(text.find(prefix + "quor_client_try_open_debug_logfile() - another client writes to '" + path +
                      "' too; this one marks its lines there with '" + prefix + "'.\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(prefix + "from the second\n"), std::string::npos) << text;
}

}  // namespace
