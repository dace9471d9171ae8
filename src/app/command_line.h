// The client's command line: "-l <launcher version>", "-n" for an old launcher, "--plain"
// for a server without the game's tags, and the two questions "--help" and "--version".
#pragma once

#include <cstdio>
#include <string>

struct command_line_options {
  // At most 256 characters (a longer one is cut).
  std::string launcher_version;
  // "--plain": connections read the server's text without the game's tags unless the connect
  // command asks for the game's.
  bool plain_connections = false;
  // "--server ADDRESS": the address to connect to (empty: none given); read by the game
  // connection's address reader, which also takes telnet:// and telnets://. At most 299
  // characters: a longer one is cut, and then refused by the address reader.
  std::string server;
  // "--screen-reader": screen-reader mode on for the characters played in this run.
  bool screen_reader = false;
};

// Every argument is logged with its role.
command_line_options read_command_line(int argc, const char* const* argv);

// Answers "--help" or "--version" (whichever comes first; the word after "-l" is a launcher
// version, not a question) on out. Runs before the toolkit starts, so it needs no display and
// opens no window. Returns -1 when neither was asked, else the exit status: 0, or 1 when out
// could not be written (reported on standard error).
int answer_command_line_question(int argc, const char* const* argv, FILE* out);
