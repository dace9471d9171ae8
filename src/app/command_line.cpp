/*
 * Reads the process arguments in two passes: answer_command_line_question looks only for --help
 * and --version and prints their answer, and read_command_line fills command_line_options from
 * flags, flag values and bare server words. A bare address, or a host and port given as two words,
 * becomes the same server text that --server sets.
 */
#include "app/command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "net/server_address_words.h"
#include "util/debug_log.h"
#include "vandrel_version.h"

namespace {

// Server texts are cut to 299 characters; the buffer for a formatted host and port is one larger
// for the terminator.
const size_t longest_server_argument = 299;
const size_t longest_launcher_version = 256;

void set_server_argument(command_line_options& options, const char* text) {
  // Longer texts are cut and then refused by the address reader.
  options.server = std::string(text).substr(0, longest_server_argument);
}

// "ADDRESS" or "HOST PORT" without --server, as other MUD clients take them. True when the
// word was taken; a host name waits in host_word for its port.
bool take_server_word(command_line_options& options, const char* word, char* host_word, size_t host_size) {
  if (word[0] == '-') return false;
  // A host is pending from the word before, so this word must be its port. The pending host is
  // dropped whether or not the pair parses, and an unparsed pair leaves this word to be reported
  // as unknown.
  if (host_word[0]) {
    game_server_address address;
    bool taken = parse_host_and_port_words(host_word, word, &address);
    if (taken) {
      char text[longest_server_argument + 1];
      format_server_address(address, address.port, text, (int)sizeof text);
      set_server_argument(options, text);
    }
    host_word[0] = 0;
    return taken;
  }
  if (strchr(word, ':')) {
    set_server_argument(options, word);
    return true;
  }
  // A host too long for host_word is not kept, so the word is reported as unknown.
  if (strlen(word) >= host_size) return false;
  strcpy(host_word, word);
  return true;
}

void set_launcher_version(command_line_options& options, const char* text) {
  // Longer texts are cut, not refused: the launcher's version is informational.
  options.launcher_version = std::string(text).substr(0, longest_launcher_version);
}

const char help_text[] =
    "Usage: vandrel [-l VERSION] [-n] [--plain] [--help] [--version]\n"
    "       vandrel [OPTIONS] [--server] ADDRESS\n"
    "       vandrel [OPTIONS] HOST PORT\n"
    "A graphical client for the Vandrel MUD.\n"
    "\n"
    "  -l VERSION   the version of the launcher that started the client\n"
    "  -n           the client was started by an old launcher\n"
    "  --plain      plain mode, for a MUD server other than Vandrel's: every ';' is\n"
    "               text (no game tags) and no login line is sent; per connection,\n"
    "               type 'connect plain' or 'connect game' to choose\n"
    "  --server ADDRESS\n"
    "               where to connect; ADDRESS is one of\n"
    "                 HOST:PORT            the game's server, encrypted (TLS)\n"
    "                 telnets://HOST:PORT  a MUD server, encrypted (TLS)\n"
    "                 telnet://HOST:PORT   a MUD server, NOT encrypted\n"
    "               a MUD server gets plain mode and the telnet options MUD clients\n"
    "               use (terminal type, window size, compression); the connect\n"
    "               command takes the same addresses; --server may be left out\n"
    "  HOST PORT    a MUD server by telnet, NOT encrypted: the same as\n"
    "               telnet://HOST:PORT ('connect HOST PORT' in the client too)\n"
    "  --screen-reader\n"
    "               screen-reader mode on: the game text in a text view that Orca\n"
    "               reads, new lines announced, review keys (Alt+1..Alt+0, Alt+S,\n"
    "               Alt+X, Alt+C; F6 moves into the text view); the server is told that\n"
    "               a screen reader is in use\n"
    "  --help       show this help and exit\n"
    "  --version    show the client's version and exit\n"
    "Other arguments are ignored.\n"
    "\n"
    "Settings and soundpack: $HOME/.Vandrel\n"
    "Debug log: /tmp/vandrel_vclient.txt and standard output\n"
    "\n"
    "Environment:\n"
    "  VANDREL_GAME_SERVER=HOST:PORT      play on another game server; or any\n"
    "                                     ADDRESS as for --server\n"
    "  VANDREL_DOWNLOAD_SERVER=HOST:PORT  fetch the soundpack from another server\n";

}  // namespace

int answer_command_line_question(int argc, const char* const* argv, FILE* out) {
  const char* answer = nullptr;
  // Stops at the first question found, so "--version --help" prints the version.
  for (int i = 1; i < argc && !answer; i++) {
    const char* arg = argv[i] ? argv[i] : "";
    // The word after -l or --server is a value and is skipped, so "-l --help" is not taken as a
    // question.
    if (strcmp(arg, "-l") == 0 || strcmp(arg, "--server") == 0) {
      i++;
    } else if (strcmp(arg, "--help") == 0) {
      answer = help_text;
    } else if (strcmp(arg, "--version") == 0) {
      answer = "vandrel " VANDREL_VERSION "\n";
    }
  }
  // Returns -1 when nothing was asked and the client goes on, 0 when answered, 1 when the answer
  // could not be written.
  if (!answer) return -1;
  // Cleared so the message shows errno only when the write set it.
  errno = 0;
  // A full disk or a closed pipe must not pass for an answer.
  if (fputs(answer, out) < 0 || fflush(out) != 0 || ferror(out)) {
    fprintf(stderr, "vandrel: cannot write to standard output: %s\n", errno ? strerror(errno) : "write error");
    return 1;
  }
  return 0;
}

command_line_options read_command_line(int argc, const char* const* argv) {
  command_line_options options;
  bool next_is_version = false;
  bool next_is_server = false;
  char host_word[game_server_address::host_size] = "";
  for (int i = 0; i < argc; i++) {
    const char* arg = argv[i] ? argv[i] : "";
    const char* format;
    if (i == 0) {
      format = "DEBUG - Command line executable name:  %s\n";
    } else if (next_is_version) {
      set_launcher_version(options, arg);
      next_is_version = false;
      format = "DEBUG - Command line launcher version: %s\n";
    } else if (next_is_server) {
      set_server_argument(options, arg);
      next_is_server = false;
      format = "DEBUG - Command line server:           %s\n";
    } else if (strcmp(arg, "-l") == 0) {
      next_is_version = true;
      format = "DEBUG - Command line launcher flag:    %s\n";
    } else if (strcmp(arg, "-n") == 0) {
      set_launcher_version(options, "(old style launcher)");
      format = "DEBUG - Command line old launcher:     %s\n";
    } else if (strcmp(arg, "--server") == 0) {
      next_is_server = true;
      format = "DEBUG - Command line server flag:      %s\n";
    } else if (strcmp(arg, "--plain") == 0) {
      options.plain_connections = true;
      format = "DEBUG - Command line plain mode:       %s\n";
    } else if (strcmp(arg, "--screen-reader") == 0) {
      options.screen_reader = true;
      format = "DEBUG - Command line screen reader:    %s\n";
    } else if (options.server.empty() && take_server_word(options, arg, host_word, sizeof host_word)) {
      format = "DEBUG - Command line server word:      %s\n";
    } else {
      format = "DEBUG - Unknown command line arg:      %s\n";
    }
    // Each argument is logged with the format picked above, at debug level 2 or higher.
    if (debug_level > 1) debug_log(format, arg);
  }
  return options;
}
