/*
 * Tests for read_command_line and answer_command_line_question, each fed an argv built from
 * strings. read_command_line's results are checked field by field: the launcher version after -l,
 * plain and screen-reader modes asked only by their exact words, and the server taken from
 * --server or from bare positional words; every argument is logged with its role.
 * answer_command_line_question writes its answer to a stream that ask() reads back, returning -1
 * when no question is asked, 0 after answering, and 1 when the answer cannot be written. Both
 * readers treat the word after -l or --server as that option's value, never as an option of its
 * own.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/log_capture.h"
#include "vandrel_version.h"

namespace {

// The argv pointers point into args, which is neither changed nor destroyed until
// read_command_line returns.
command_line_options run(std::vector<std::string> args) {
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  return read_command_line((int)argv.size(), argv.data());
}

TEST(CommandLine, LauncherVersionRules) {
  struct {
    std::vector<std::string> args;
    std::string version;
  } cases[] = {
      {{"vandrel", "-n", "-l", "2.1"}, "2.1"},
      {{"vandrel", "-l", "2.1", "-n"}, "(old style launcher)"},
      {{"vandrel", "-l"}, ""},
      {{"vandrel", "-L", "2.1"}, ""},
      {{"vandrel", "-l", "-n"}, "-n"},
      {{"vandrel", "-l", std::string(300, 'v')}, std::string(256, 'v')},
  };
  for (const auto& c : cases) EXPECT_EQ(run(c.args).launcher_version, c.version);
}

TEST(CommandLine, PlainModeIsAskedOnlyByItsOwnWord) {
  struct {
    std::vector<std::string> args;
    bool plain;
  } cases[] = {
      {{"vandrel", "--plain"}, true},
      {{"vandrel", "-n", "--plain", "-l", "2.1"}, true},
      {{"vandrel"}, false},
      {{"vandrel", "-l", "--plain"}, false},
      {{"vandrel", "--PLAIN"}, false},
      {{"vandrel", "plain"}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(run(c.args).plain_connections, c.plain) << c.args.back();
}

TEST(CommandLine, ScreenReaderModeIsAskedOnlyByItsOwnWord) {
  struct {
    std::vector<std::string> args;
    bool asked;
  } cases[] = {
      {{"vandrel", "--screen-reader"}, true},
      {{"vandrel", "--plain", "--screen-reader", "telnet://127.0.0.1:4000"}, true},
      {{"vandrel"}, false},
      {{"vandrel", "-l", "--screen-reader"}, false},  // the launcher's version
      {{"vandrel", "--server", "--screen-reader"}, false},  // the server's address
      {{"vandrel", "--screen-readers"}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(run(c.args).screen_reader, c.asked) << c.args.back();
}

TEST(CommandLine, ServerTakesTheNextWord) {
  struct {
    std::vector<std::string> args;
    std::string server;
    bool plain;
  } cases[] = {
      {{"vandrel", "--server", "telnet://127.0.0.1:4000"}, "telnet://127.0.0.1:4000", false},
      {{"vandrel", "--server", "--plain"}, "--plain", false},
      {{"vandrel", "--plain", "--server", "mud.example.org:4000", "-n"}, "mud.example.org:4000", true},
      {{"vandrel", "--server"}, "", false},
      // Without --server, as other MUD clients take a server: ADDRESS, or HOST PORT by telnet.
      {{"vandrel", "telnet://127.0.0.1:4000"}, "telnet://127.0.0.1:4000", false},
      {{"vandrel", "mud.example.org", "4000"}, "telnet://mud.example.org:4000", false},
      {{"vandrel", "-l", "2.1", "127.0.0.1", "23", "--plain"}, "telnet://127.0.0.1:23", true},
      {{"vandrel", "--server", "a.example:1", "b.example", "2"}, "a.example:1", false},
      {{"vandrel", "mud.example.org"}, "", false},
      {{"vandrel", "mud.example.org", "port"}, "", false},
      {{"vandrel", "mud.example.org", "99999"}, "", false},
      {{"vandrel", "plain"}, "", false},
  };
  for (const auto& c : cases) {
    command_line_options options = run(c.args);
    EXPECT_EQ(options.server, c.server) << c.args.back();
    EXPECT_EQ(options.plain_connections, c.plain) << c.args.back();
  }
}

TEST(CommandLine, EveryArgumentIsLoggedWithItsRole) {
  log_capture log;
  run({"vandrel", "-l", "3.0", "-n", "--weird"});
  // Each argument is logged under its role, with anything unrecognised logged as unknown.
  EXPECT_TRUE(log.contains("DEBUG - Command line executable name:  vandrel\n"));
  EXPECT_TRUE(log.contains("DEBUG - Command line launcher flag:    -l\n"));
  EXPECT_TRUE(log.contains("DEBUG - Command line launcher version: 3.0\n"));
  EXPECT_TRUE(log.contains("DEBUG - Command line old launcher:     -n\n"));
  EXPECT_TRUE(log.contains("DEBUG - Unknown command line arg:      --weird\n"));
}

struct answer {
  int status;
  std::string text;
};

answer ask(std::vector<std::string> args) {
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  // The answer is written to a temporary file, then rewound and read back into text.
  FILE* out = tmpfile();
  answer result{answer_command_line_question((int)argv.size(), argv.data(), out), ""};
  rewind(out);
  char buffer[4096];
  size_t got = fread(buffer, 1, sizeof buffer, out);
  fclose(out);
  result.text.assign(buffer, got);
  return result;
}

TEST(CommandLine, QuestionsAreAnsweredAndOtherArgumentsLeftToTheClient) {
  const std::string version = std::string("vandrel ") + VANDREL_VERSION + "\n";
  const std::string help = "help";
  struct {
    std::vector<std::string> args;
    int status;
    std::string text;  // "help" stands for the help text
  } cases[] = {
      {{"vandrel"}, -1, ""},
      {{"vandrel", "--version"}, 0, version},
      {{"vandrel", "--help"}, 0, help},
      {{"vandrel", "-n", "--odd", "--version"}, 0, version},
      {{"vandrel", "--version", "--help"}, 0, version},
      {{"vandrel", "--help", "--version"}, 0, help},
      // The word after -l is the launcher's version, whatever it looks like.
      {{"vandrel", "-l", "--version"}, -1, ""},
      {{"vandrel", "-l", "--help", "--version"}, 0, version},
      {{"vandrel", "-l"}, -1, ""},
      // The word after --server is an address, never a question.
      {{"vandrel", "--server", "--help"}, -1, ""},
      {{"vandrel", "--server", "telnet://127.0.0.1:4000", "--version"}, 0, version},
      // Only the exact words: the client ignores the rest, as before.
      {{"vandrel", "-version"}, -1, ""},
      {{"vandrel", "--versions"}, -1, ""},
      {{"vandrel", "-h"}, -1, ""},
      {{"--version"}, -1, ""},
  };
  for (const auto& c : cases) {
    answer got = ask(c.args);
    std::string joined;
    for (const std::string& a : c.args) joined += a + " ";
    EXPECT_EQ(got.status, c.status) << joined;
    if (c.text == help) {
      // Only the usage line at the start of the help text is compared exactly.
      EXPECT_EQ(got.text.rfind("Usage: vandrel [-l VERSION] [-n] [--plain] [--help] [--version]\n", 0), 0u) << joined;
    } else {
      EXPECT_EQ(got.text, c.text) << joined;
    }
  }
}

TEST(CommandLine, HelpNamesEveryOptionAndWhereThingsLive) {
  std::string help = ask({"vandrel", "--help"}).text;
  for (const char* expected : {"-l VERSION", "-n ", "--help", "--version", "--server ADDRESS", "telnet://HOST:PORT", "HOST PORT", "--screen-reader",
                               "telnets://HOST:PORT", "NOT encrypted", "$HOME/.Vandrel",
                               "/tmp/vandrel_vclient.txt", "VANDREL_GAME_SERVER=HOST:PORT",
                               "VANDREL_DOWNLOAD_SERVER=HOST:PORT"})
    EXPECT_NE(help.find(expected), std::string::npos) << expected;
}

TEST(CommandLine, AnswerThatCannotBeWrittenFails) {
  // Every write to /dev/full fails with "No space left on device", which makes the answer
  // impossible to write.
  FILE* full = fopen("/dev/full", "w");
  ASSERT_NE(full, nullptr);
  const char* argv[] = {"vandrel", "--version"};
  testing::internal::CaptureStderr();
  int status = answer_command_line_question(2, argv, full);
  std::string error = testing::internal::GetCapturedStderr();
  fclose(full);
  // A failed write gives status 1 and a message on standard error naming the system error.
  EXPECT_EQ(status, 1);
  EXPECT_NE(error.find("vandrel: cannot write to standard output: No space left on device"), std::string::npos)
      << error;
}

}  // namespace
