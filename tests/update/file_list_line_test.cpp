// The record line reader, the line splitter and the name checks.
#include "update/file_list_line.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "update/file_list_line_splitter.h"
#include "update/file_name_check.h"

namespace {

// 40 lowercase hexadecimal digits, the hash shape the published lists use.
const std::string h = "0123456789abcdef0123456789abcdef01234567";

struct line_case {
  std::string line;
  file_list_line_result result;
  std::string hash, name;
  int size;
};

TEST(FileListLine, ReadsFieldsAndRefusesMalformedLines) {
  using r = file_list_line_result;
  // Leading spaces and tabs are skipped, and the name is the rest of the line as it stands, with
  // inner spaces and a trailing carriage return kept. A hash needs at least ten lowercase hex
  // digits. The size is read like an int with an optional sign, and letters stop the number
  // without an error, so "12abc rest" gives 12 and the name "rest". Values outside the int range
  // are refused, as is a sign standing alone.
  const std::vector<line_case> cases = {
      {h + " 123 sound.ogg", r::record, h, "sound.ogg", 123},
      {"  \t" + h + "   \t 7\t  weather/rain.ogg", r::record, h, "weather/rain.ogg", 7},
      {h + " 5 a name with  spaces .ogg", r::record, h, "a name with  spaces .ogg", 5},
      {h + " 5 carriage.ogg\r", r::record, h, "carriage.ogg\r", 5},
      {"0123456789 1 ten-digit-hash", r::record, "0123456789", "ten-digit-hash", 1},
      {h + " +12 plus", r::record, h, "plus", 12},
      {h + " -12 minus", r::record, h, "minus", -12},
      {h + " 12abc rest", r::record, h, "rest", 12},
      {h + " 2147483647 biggest", r::record, h, "biggest", 2147483647},
      {h + " -2147483648 smallest", r::record, h, "smallest", -2147483647 - 1},
      {"", r::no_record, "", "", 0},
      {" \t ", r::no_record, "", "", 0},
      {"# comment " + h + " 1 x", r::no_record, "", "", 0},
      {"   # indented comment", r::no_record, "", "", 0},
      {"012345678 1 nine-digits", r::bad_hash, "", "", 0},
      {"ABCDEF0123456789 1 capitals", r::bad_hash, "", "", 0},
      {"0123456789 1", r::no_name, "", "", 0},
      {"0123456789 1   ", r::no_name, "", "", 0},
      {"01234g6789 1 not-hex", r::bad_hash, "", "", 0},
      {"0123456789\x01 1 control-in-hash", r::bad_hash, "", "", 0},
      {h, r::bad_size, "", "", 0},
      {h + " x12 letters", r::bad_size, "", "", 0},
      {h + " - 12 lone-sign", r::bad_size, "", "", 0},
      {h + " 2147483648 overflow", r::bad_size, "", "", 0},
      {h + " -2147483649 underflow", r::bad_size, "", "", 0},
      {h + " 99999999999999999999999 far-overflow", r::bad_size, "", "", 0},
      {h + " 12", r::no_name, "", "", 0},
      {h + " 12 \t ", r::no_name, "", "", 0},
  };
  // SCOPED_TRACE labels any failure with the line it came from; the fields are checked only when a
  // record was produced.
  for (const line_case& c : cases) {
    SCOPED_TRACE(c.line);
    file_list_record record;
    ASSERT_EQ(parse_file_list_line(c.line.data(), (int)c.line.size(), &record), c.result);
    if (c.result != r::record) continue;
    EXPECT_EQ(record.hash, c.hash);
    EXPECT_EQ(record.name, c.name);
    EXPECT_EQ(record.size, c.size);
  }
}

TEST(FileListLine, LineLimitIsInclusiveAndEmbeddedZeroStaysInTheName) {
  std::string prefix = h + " 1 ";
  // longest has exactly file_list_line_limit characters and is still accepted; one more character
  // gives too_long.
  std::string longest = prefix + std::string((size_t)file_list_line_limit - prefix.size(), 'n');
  file_list_record record;
  EXPECT_EQ(parse_file_list_line(longest.data(), (int)longest.size(), &record), file_list_line_result::record);
  std::string over = longest + "n";
  EXPECT_EQ(parse_file_list_line(over.data(), (int)over.size(), &record), file_list_line_result::too_long);
  // The name is read by length rather than up to a terminator, so the zero byte stays in it and
  // the name has 3 bytes. The name check then refuses that name.
  std::string zero = prefix + std::string("a\0b", 3);
  ASSERT_EQ(parse_file_list_line(zero.data(), (int)zero.size(), &record), file_list_line_result::record);
  EXPECT_EQ(record.name.size(), 3u);
  EXPECT_NE(file_name_refusal(record.name), nullptr);
}

TEST(FileListLine, SyntaxErrorLogsWhatAndTheLineWithoutControlBytes) {
  log_capture log;
  // The escape byte must show as '?' in the log, so raw control bytes never reach it.
  std::string line = "xyz\x1b[2J 1 name";
  log_file_list_syntax_error("downloaded data", file_list_line_result::bad_hash, line.data(), (int)line.size());
  EXPECT_TRUE(log.contains("Syntax error in downloaded data - bad or missing hash field for line:\n"));
  EXPECT_TRUE(log.contains("xyz?[2J 1 name\n"));
  log.clear();
  log_file_list_syntax_error("file manifest", file_list_line_result::bad_size, "a", 1);
  EXPECT_TRUE(log.contains("Syntax error in file manifest - bad or missing file size for line:\n"));
  log_file_list_syntax_error("file manifest", file_list_line_result::no_name, "a", 1);
  EXPECT_TRUE(log.contains("Syntax error in file manifest - missing file name for line:\n"));
}

// take returns false once stop_after lines are collected, which tells the splitter to stop. The
// default of -1 never stops it.
struct collected_lines {
  std::vector<std::string> lines;
  int stop_after = -1;
  static bool take(void* self, const char* line, int length) {
    collected_lines* c = static_cast<collected_lines*>(self);
    c->lines.emplace_back(line, (size_t)length);
    return c->stop_after < 0 || (int)c->lines.size() < c->stop_after;
  }
};

// Every cut point from 0 to the full length is tried, including a cut between "\r" and "\n" and
// empty feeds. The lines must come out the same each time: the carriage return is kept, the empty
// line is delivered, and finish hands over the last line, which has no feed.
TEST(FileListLineSplitter, SameLinesWhereverTheInputIsCut) {
  const std::string input = "first\nsecond line\r\n\nlast without feed";
  const std::vector<std::string> expected = {"first", "second line\r", "", "last without feed"};
  for (size_t cut = 0; cut <= input.size(); cut++) {
    SCOPED_TRACE(cut);
    collected_lines got;
    file_list_line_splitter splitter(&collected_lines::take, &got);
    ASSERT_TRUE(splitter.feed(input.data(), (int)cut));
    ASSERT_TRUE(splitter.feed(input.data() + cut, (int)(input.size() - cut)));
    ASSERT_TRUE(splitter.finish());
    EXPECT_EQ(got.lines, expected);
  }
}

// Fed one byte at a time, the 5000-character line is delivered once, cut to file_list_line_limit +
// 1 characters so the line reader will report it as too long. The next line still arrives whole.
TEST(FileListLineSplitter, OverlongLineIsHandedOnAsTooLongAndTheNextLineIsWhole) {
  std::string input = std::string(5000, 'x') + "\nshort\n";
  collected_lines got;
  file_list_line_splitter splitter(&collected_lines::take, &got);
  for (char c : input) splitter.feed(&c, 1);
  ASSERT_EQ(got.lines.size(), 2u);
  EXPECT_EQ((int)got.lines[0].size(), file_list_line_limit + 1);
  EXPECT_EQ(got.lines[1], "short");
}

// The sink refuses after its first line, so feed returns false and "b" and "c" are never
// delivered.
TEST(FileListLineSplitter, StopsWhenTheSinkRefuses) {
  collected_lines got;
  got.stop_after = 1;
  file_list_line_splitter splitter(&collected_lines::take, &got);
  std::string input = "a\nb\nc\n";
  EXPECT_FALSE(splitter.feed(input.data(), (int)input.size()));
  EXPECT_EQ(got.lines.size(), 1u);
}

TEST(FileNameCheck, RefusesNamesThatCouldLeaveTheDestination) {
  struct name_case {
    std::string name;
    bool refused;
  };
  // ".." is refused only as a whole path component, so "..hidden" and "z.." pass. Names that are
  // empty, absolute or contain a backslash are refused, and so is any control byte, including tab,
  // carriage return, DEL and zero.
  const std::vector<name_case> cases = {
      {"door.ogg", false},
      {"weather/rain.ogg", false},
      {"a name with spaces.ogg", false},
      {"..hidden/x..y/z..", false},
      {"dir/./x.ogg", false},
      {"caf\xc3\xa9.ogg", false},
      {"", true},
      {"/etc/x", true},
      {"..", true},
      {"../x", true},
      {"a/../../x", true},
      {"a/..", true},
      {"a\\..\\x", true},
      {"tab\tname", true},
      {"line\nfeed", true},
      {"carriage\r", true},
      {"escape\x1b[2J", true},
      {"del\x7f", true},
      {std::string("zero\0byte", 9), true},
  };
  for (const name_case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(file_name_refusal(c.name) != nullptr, c.refused);
  }
}

// A link inside the destination that resolves inside it counts as inside. Links resolving outside
// the destination or to "/" do not.
TEST(FileNameCheck, LinkedDirectoryCountsInsideOnlyWhenItStaysThere) {
  temp_dir dir;
  std::string destination = dir.file("dest");
  mkdir(destination.c_str(), 0700);
  mkdir((destination + "/real").c_str(), 0700);
  mkdir(dir.file("outside").c_str(), 0700);
  ASSERT_EQ(symlink("real", (destination + "/inner-link").c_str()), 0);
  ASSERT_EQ(symlink(dir.file("outside").c_str(), (destination + "/outer-link").c_str()), 0);
  ASSERT_EQ(symlink("/", (destination + "/root-link").c_str()), 0);
  EXPECT_TRUE(directory_stays_inside(destination, destination));
  EXPECT_TRUE(directory_stays_inside(destination, destination + "/real"));
  EXPECT_TRUE(directory_stays_inside(destination, destination + "/inner-link"));
  EXPECT_FALSE(directory_stays_inside(destination, destination + "/outer-link"));
  EXPECT_FALSE(directory_stays_inside(destination, destination + "/root-link"));
  // A sibling whose name begins with the destination's is not inside it.
  mkdir((destination + "-sibling").c_str(), 0700);
  ASSERT_EQ(symlink((destination + "-sibling").c_str(), (destination + "/sibling-link").c_str()), 0);
  // The sibling's path begins with the destination's path, so this checks that a bare
  // string-prefix comparison is not enough to count it as inside.
  EXPECT_FALSE(directory_stays_inside(destination, destination + "/sibling-link"));
}

}  // namespace
