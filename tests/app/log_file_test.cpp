// Saving the log: the file as chosen, and what the player is told, failures included.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/log_file.h"
#include "app/command_test_support.h"
#include "support/temp_dir.h"

namespace {

// Read in binary mode, so "\r\n" comes back byte for byte with no line-ending translation.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream contents;
  contents << in.rdbuf();
  return contents.str();
}

// Mixed line endings. The save test expects these exact bytes in the file, so save_log_file writes
// the callback's output unchanged.
void write_log(std::FILE* file) { std::fputs("line one\r\nline two\n", file); }

}  // namespace

// The format follows the plain flag, not the name. "session.html" saved as plain text is still
// reported as plain text.
TEST(LogFile, SavesUnderTheExactNameAndSaysWhichFormat) {
  temp_dir dir;
  for (bool plain : {false, true}) {
    // No extension is added: the name is the player's.
    std::string path = dir.file(plain ? "session.html" : "session");
    recording_text_output out;
    EXPECT_TRUE(save_log_file(path.c_str(), plain, write_log, out));
    EXPECT_EQ(read_file(path), "line one\r\nline two\n");
    EXPECT_EQ(out.shown, std::string(plain ? "\n\nPlain text log saved to file '" : "\n\nHTML log saved to file '") +
                             path + "'.\n\n");
  }
}

// The parent folder does not exist, so opening fails. The write callback must never run, and the
// call returns false.
TEST(LogFile, AFileThatCannotBeOpenedIsReportedAndNothingIsWritten) {
  temp_dir dir;
  std::string path = dir.file("no such folder/log.html");
  bool written = false;
  recording_text_output out;
  EXPECT_FALSE(save_log_file(
      path.c_str(), false, [&](std::FILE*) { written = true; }, out));
  EXPECT_FALSE(written);
  EXPECT_EQ(out.shown, "\n\nError - unable to open file '" + path + "'.\nLogfile was not saved!\n\n");
}

TEST(LogFile, AFullDiskIsNotReportedAsSaved) {
  // Writes to this device fail with a full-disk error. The test is skipped where the device cannot
  // be opened.
  std::FILE* probe = std::fopen("/dev/full", "wb");
  if (!probe) GTEST_SKIP() << "no /dev/full here";
  std::fclose(probe);
  recording_text_output out;
  // The file opens, but the write fails. That must return false with a write-failure message, not
  // the open-failure one.
  EXPECT_FALSE(save_log_file("/dev/full", true, write_log, out));
  EXPECT_EQ(out.shown, "\n\nError - unable to write file '/dev/full'.\nLogfile was not saved completely!\n\n");
}

TEST(LogFile, SuggestedNameHasCharacterDateAndTheTypesExtension) {
  struct name_case {
    const char* character;
    bool plain_text;
    const char* expected;
  };
  const name_case cases[] = {
      {"Aldric", false, "vandrel-Aldric-2026-03-07.html"},
      {"Aldric", true, "vandrel-Aldric-2026-03-07.txt"},
      {"", false, "vandrel-2026-03-07.html"},
      // A name from a server never makes a path: no folders, no hidden file, no spaces.
      {"../x y", true, "vandrel-___x_y-2026-03-07.txt"},
      {"Ann-Marie_2", false, "vandrel-Ann-Marie_2-2026-03-07.html"},
  };
  // The date is given as numbers and comes out zero-padded: month 3 and day 7 become "03" and
  // "07". An empty character name drops its part and its dash. In "../x y", each '.', '/' and
  // space becomes '_', while letters, digits, '-' and '_' are kept.
  for (const name_case& c : cases)
    EXPECT_EQ(suggested_log_name(c.character, 2026, 3, 7, c.plain_text), c.expected) << c.character;
}
