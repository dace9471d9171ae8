#include "app/session_log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

std::string read_file(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Noon, local time, on the given day of December 2026.
time_t noon_of(int day) {
  struct tm t = {};
  t.tm_year = 126;
  t.tm_mon = 11;
  t.tm_mday = day;
  t.tm_hour = 12;
  t.tm_isdst = -1;
  return mktime(&t);
}

TEST(session_log, FileNamePerCharacterAndDay) {
  const struct {
    const char* character;
    int day;
    const char* name;
  } cases[] = {
      {"Aldric", 13, "/logs/Aldric-2026-12-13.txt"},
      {"../../etc/x", 1, "/logs/______etc_x-2026-12-01.txt"},
      {"", 31, "/logs/no-character-2026-12-31.txt"},
  };
  for (const auto& c : cases) EXPECT_EQ(session_log::file_name("/logs", c.character, noon_of(c.day)), c.name);
}

TEST(session_log, TextAsShownAppendedToTheDaysFile) {
  temp_dir dir;
  time_t now = noon_of(13);
  std::string folder = dir.file("logs");
  std::string path = session_log::file_name(folder, "Aldric", now);
  {
    session_log log([&now] { return now; });
    log.start(folder, "Aldric");
    // UTF-8 stays; a byte that is not UTF-8 is written as its Latin-1 character, as drawn.
    const char shown[] = "You see a \xe9" "lan.\r\n\x07" "Bell\tend \xd0\x9c\xd0\xb8\xd1\x80\n";
    log.append(shown, (int)sizeof shown - 1);
    log.flush();
    EXPECT_EQ(read_file(path), "You see a \xc3\xa9lan.\nBell\tend \xd0\x9c\xd0\xb8\xd1\x80\n");
    // The next day's text goes to the next day's file.
    now = noon_of(14);
    log.append("Morning.\n", 9);
  }  // leaving flushes
  EXPECT_EQ(read_file(session_log::file_name(folder, "Aldric", noon_of(14))), "Morning.\n");
  // A later session adds to the day's file.
  session_log again([] { return noon_of(13); });
  again.start(folder, "Aldric");
  again.append("Back.\n", 6);
  again.stop();
  EXPECT_EQ(read_file(path), "You see a \xc3\xa9lan.\nBell\tend \xd0\x9c\xd0\xb8\xd1\x80\nBack.\n");
}

TEST(session_log, AFailedWriteIsToldOnceAndStopsTheLog) {
  temp_dir dir;
  // A plain file where the folder should be: no log file can be made in it.
  std::string folder = dir.file("not-a-folder");
  std::ofstream(folder) << "x";
  log_capture capture;
  session_log log;
  log.start(folder, "Aldric");
  log.append("one\n", 4);
  log.flush();
  std::string message;
  ASSERT_TRUE(log.take_failure(message));
  EXPECT_NE(message.find("not-a-folder/Aldric-"), std::string::npos) << message;
  EXPECT_FALSE(log.take_failure(message));
  // Later text is taken and dropped at once; nothing is told again.
  log.append("two\n", 4);
  log.flush();
  EXPECT_FALSE(log.take_failure(message));
  EXPECT_TRUE(capture.contains("Error in session_log::writer()"));
}

TEST(session_log, NothingIsKeptWhileStopped) {
  temp_dir dir;
  session_log log;
  log.append("before\n", 7);
  log.start(dir.path(), "Aldric");
  log.stop();
  log.append("after\n", 6);
  log.flush();
  EXPECT_EQ(read_file(session_log::file_name(dir.path(), "Aldric", time(nullptr))), "");
}

}  // namespace
