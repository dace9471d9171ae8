#include "app/reply_line_start.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_test_support.h"

namespace {

const char* const dash_line = "\n-------------------------------------------------------------------------";

struct reply_case {
  const char* name;
  bool separator;                   // the echo ends in the dash line
  std::vector<std::string> chunks;  // the server's text as it arrives
  const char* expected_after_echo;
};

// The echo as the command line writes it, then the server's reads.
std::string screen_after(const reply_case& c) {
  recording_text_output screen;
  reply_line_start main(screen);
  main.output_text("\n>look<");
  if (c.separator) main.output_text(dash_line);
  main.echo_ended();
  screen.clear();
  for (const std::string& chunk : c.chunks) main.display_socket_data(chunk.data(), (int)chunk.size());
  return screen.shown;
}

}  // namespace

TEST(reply_line_start, TheReplyBeginsALineOfItsOwnAndTheGamesScreenIsUnchanged) {
  const reply_case cases[] = {
      // The game's server: its replies begin with a line break, nothing is added.
      {"game reply", false, {"\nYou are in a dark room.\n"}, "\nYou are in a dark room.\n"},
      {"game reply, separator", true, {"\nYou are in a dark room.\n"}, "\nYou are in a dark room.\n"},
      {"game reply in colour", true, {"\x1b[1;33m\nA wolf.\n"}, "\x1b[1;33m\nA wolf.\n"},
      {"carriage return first", false, {"\r\nHello\r\n"}, "\r\nHello\r\n"},
      // A plain server: one line break before the first character.
      {"plain reply", false, {"Huh?!\n"}, "\nHuh?!\n"},
      {"plain reply, separator", true, {"You attack a grey wolf!\n"}, "\nYou attack a grey wolf!\n"},
      {"after colour codes", false, {"\x1b[0;32mGreen\n"}, "\x1b[0;32m\nGreen\n"},
      {"escape split over reads", false, {"\x1b[", "1;3", "1m", "Red"}, "\x1b[1;31m\nRed"},
      {"escape alone, then a line", false, {"\x1b[0m", "\nNext"}, "\x1b[0m\nNext"},
      {"empty read first", false, {"", "Text"}, "\nText"},
      // Only the first text after the echo is looked at.
      {"later reads untouched", false, {"One", "Two"}, "\nOneTwo"},
      {"game reply then more", true, {"\nA", "B"}, "\nAB"},
  };
  for (const reply_case& c : cases) EXPECT_EQ(screen_after(c), c.expected_after_echo) << c.name;
}

TEST(reply_line_start, NoBreakWithoutAnEchoOrAfterTheClientsOwnText) {
  recording_text_output screen;
  reply_line_start main(screen);
  main.display_socket_data("prompt> ", 8);
  EXPECT_EQ(screen.shown, "prompt> ");
  EXPECT_FALSE(main.waiting_for_reply());

  // A client message after the echo lays out its own lines; the server text after it is left alone.
  main.echo_ended();
  main.output_text("\nNot connected.");
  main.display_socket_data("x", 1);
  EXPECT_EQ(screen.shown, "prompt> \nNot connected.x");
}
