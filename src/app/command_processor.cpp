/*
 * Runs every command line the player sends. send_command echoes the line locally when asked and
 * passes it to run_line. run_line expands aliases, except for lines starting with "//", and hands
 * each resulting command to run_one. run_one tries, in order, the automation's commands, the
 * client's own "//" commands, the server while connected, and finally the few words understood
 * while disconnected. All output goes to the host's main text through message, and most branches
 * refresh that display afterwards. The automation pointers may stay null, and each use checks for
 * that.
 */
#include "app/command_processor.h"

#include <cstring>
#include <string>

#include "automation/automation_commands.h"
#include "automation/player_automation.h"
#include "net/server_address_words.h"
#include "util/debug_log.h"
#include "util/text_buffer.h"
#include "util/words.h"

namespace {

// Colour attributes of the ANSI display: intensity and the SGR colour number.
const int normal = 0;
const int bright = 1;
const int yellow = 0x33;
const int white = 0x37;

// Only the first word is scanned: the loop stops at a space, tab, newline or the end of the
// string.
bool word_has_colon(const char* word) {
  for (; *word && *word != ' ' && *word != '\t' && *word != '\n'; word++)
    if (*word == ':') return true;
  return false;
}

// The first-character test makes an empty word, or one starting with a separator, count as not a
// number.
bool is_number_word(const char* word) {
  if (*word < '0' || *word > '9') return false;
  for (; *word && *word != ' ' && *word != '\t' && *word != '\n'; word++)
    if (*word < '0' || *word > '9') return false;
  return true;
}

// Copies the first word, cut to size - 1 bytes, and always terminates the result. size must be at
// least 1.
void copy_word(const char* word, char* out, size_t size) {
  size_t n = 0;
  while (word[n] && word[n] != ' ' && word[n] != '\t' && word[n] != '\n' && n + 1 < size) {
    out[n] = word[n];
    n++;
  }
  out[n] = 0;
}

// Text that parse_int rejects gives 0, so "//debuglevel x" sets the level to 0.
int number_or_zero(const char* text) {
  int value = 0;
  if (!parse_int(text, &value)) return 0;
  return value;
}

// Each entry begins with its own newline, and show_help_screen prints the entries in this order.
const char* const help_screen[] = {
    "\n",
    "\nVClient Control Commands -------------------------------",
    "\n//commands               - this help screen",
    "\n//help                   - show keyboard shortcuts",
    "\n//version                - show client/server versions",
    "\n//break                  - send TTY *break*",
    "\n//history                - show recent client history",
    "\n//ping                   - check/update ping time",
    "\n//debug                  - display/change debug level",
    "\n//debugfile              - change name of debug file",
    "\n//cclear                 - quick clear of channel windows",
    "\n//clear                  - quick clear of all backscroll",
    "\n//quit                   - quick program exit",
    "\n//disconnect             - quick disconnect",
    "\n//mssp                   - show a MUD server's status (MSSP)",
    "\n//charset [utf8|latin1]  - show/choose the server's text encoding",
    "\n//automation             - aliases, triggers and timers",
    "\n//reader                 - screen-reader mode, its speech and muted lines",
    "\n",
    "\nCommands Used While Disconnected -----------------------",
    "\nconnect <port>           - connect on a specified port",
    "\nconnect plain            - connect to a server without the game's tags",
    "\nconnect <address>        - connect elsewhere: host:port or telnets://host:port",
    "\n                           (encrypted), telnet://host:port (NOT encrypted)",
    "\nconnect <host> <port>    - connect to a MUD server by telnet (NOT encrypted)",
    "\nquit                     - quick program exit",
    "\n",
};

}  // namespace

void command_processor::send_command(const char* text, bool echo) {
  // A null text is treated as an empty line.
  if (!text) text = "";
  // The command time is noted even when echo is off.
  host.note_command_time();
  // Nothing is echoed in password mode, so a typed password does not appear in the main text.
  if (echo && host.local_echo() && !host.password_mode()) local_echo(text);
  run_line(text);
}

void command_processor::run_line(const char* text) {
  // A client command gets its whole line: "//alias k kill $1;look" is one command.
  if (automation && !automation->aliases().empty() && strncmp(text, "//", 2) != 0) {
    alias_expander::result expanded = automation->aliases().expand(text);
    // On an expansion error only the error is shown, and nothing from the line is run or sent.
    if (!expanded.error.empty()) {
      message("\n");
      message(expanded.error.c_str());
      message("\n");
      host.main_text().refresh();
      return;
    }
    // Any expansion other than the unchanged line itself runs each resulting command through
    // run_one, which does not expand them again. An empty expansion runs nothing.
    if (expanded.commands.size() != 1 || expanded.commands[0] != text) {
      for (const std::string& command : expanded.commands) run_one(command.c_str());
      return;
    }
  }
  run_one(text);
}

void command_processor::run_one(const char* text) {
  // The automation's commands are tried before the client's commands below, so they win when both
  // would match.
  if (commands && commands->run(text)) {
    host.main_text().refresh();
    return;
  }
  if (run_client_command(text)) return;
  if (host.is_connected()) {
    host.send_line(text);
    return;
  }
  disconnected_command(text);
}

void command_processor::local_echo(const char* text) {
  text_output& out = host.main_text();
  // The blank line and the rule are added only when the separator setting is on and the text is
  // not empty. An empty line still gets the ">" and "<" markers.
  bool separated = host.cmd_separator() && text[0] != 0;
  out.reset_colors();
  out.output_text("\n");
  if (separated) out.output_text("\n");
  out.set_colors(bright, yellow);
  out.output_text(">");
  out.set_colors(normal, white);
  out.output_text(text);
  out.set_colors(bright, yellow);
  out.output_text("<");
  if (separated) {
    out.set_colors(bright, white);
    out.output_text("\n-------------------------------------------------------------------------");
  }
  out.reset_colors();
  host.echo_written();
  out.refresh();
}

bool command_processor::run_client_command(const char* text) {
  // argument is the rest of the line after the first word, and may be null. Each branch below that
  // uses it handles null.
  const char* argument = next_arg(text);
  text_output& out = host.main_text();
  // The tests run in this order, so an abbreviation that could match two commands goes to the
  // earlier one. Commands tested with word_equal need the whole word.
  if (word_abbrev(text, "//commands", 3)) {
    show_help_screen();
  } else if (word_abbrev(text, "//help", 3)) {
    host.show_keyboard_help();
  } else if (word_abbrev(text, "//version", 3)) {
    host.show_version();
  } else if (word_abbrev(text, "//break", 3)) {
    host.send_line("\x03");
    out.follow_end();
  } else if (word_abbrev(text, "//history", 3)) {
    host.show_history();
  } else if (word_abbrev(text, "//quit", 6) || word_abbrev(text, "//exit", 6)) {
    host.system_shutdown_handler();
  } else if (word_abbrev(text, "//disconnect", 6)) {
    host.drop_connection("Disconnecting.");
  } else if (word_equal(text, "//mssp")) {
    host.show_mssp();
  } else if (word_equal(text, "//acceptkey")) {
    // The whole word only: trusting a changed server key must never happen by a slip.
    host.accept_server_key();
  } else if (word_abbrev(text, "//clear", 4)) {
    host.clear_display();
    out.refresh();
  } else if (word_abbrev(text, "//chanclear", 4) || word_abbrev(text, "//cclear", 4)) {
    host.clear_channel_windows();
    out.refresh();
  } else if ((word_equal(text, "vcping") || word_abbrev(text, "//ping", 3)) && host.is_playing()) {
    host.send_ping();
  } else if (word_abbrev(text, "//echo", 3)) {
    message("\n");
    if (argument) message(argument);
    out.refresh();
  } else if (word_abbrev(text, "//debuglevel", 5)) {
    debug_level_command(argument);
    out.refresh();
  } else if (word_abbrev(text, "//debugfilename", 8)) {
    debug_file_command(argument);
    out.refresh();
  } else if (word_equal(text, "//debugfill")) {
    host.debug_fill();
    out.refresh();
  } else if (word_equal(text, "//icons")) {
    // A missing argument is passed as an empty string.
    host.process_tagged_data("icons", argument ? argument : "", 1);
    out.refresh();
  } else if (word_equal(text, "//charset")) {
    host.charset_command(argument);
    out.refresh();
  } else if (word_abbrev(text, "//reader", 5)) {
    host.reader_command(argument ? argument : "");
    out.refresh();
  } else if (word_equal(text, "//soundtest")) {
    host.sound_test(argument ? argument : "");
    out.refresh();
  } else {
    return false;
  }
  return true;
}

void command_processor::disconnected_command(const char* text) {
  // "connect" is tested as a prefix, while the other words are tested as abbreviations.
  if (word_prefix(text, "connect") || word_abbrev(text, "restart", 2) || word_abbrev(text, "start", 2) ||
      word_abbrev(text, "login", 4)) {
    // "connect [port|address] [plain|game]", the words in either order: plain reads no tags (a
    // server other than the game's), game the game's tags whatever the command line chose. A
    // word with a ':' is an address (host:port, telnet://, telnets://); "HOST PORT" is a MUD
    // server over telnet.
    int port = 0;
    bool port_seen = false;
    game_server_address address;
    bool address_seen = false;
    char host_word[game_server_address::host_size] = "";
    connect_mode mode = connect_mode::session_default;
    // Worked examples: "connect 4000 plain" gives port 4000 and plain mode through socket_connect.
    // "connect HOST 4000" stores HOST, then parses both words with parse_host_and_port_words. A
    // bare "connect" calls socket_connect with port 0 and the session's default mode. Once a port
    // or address is seen, later words other than plain and game are ignored.
    for (const char* word = next_arg(text); word; word = next_arg(word)) {
      if (word_equal(word, "plain")) {
        mode = connect_mode::plain;
      } else if (word_equal(word, "game")) {
        mode = connect_mode::game;
      } else if (!port_seen && (word_has_colon(word) || host_word[0])) {
        // This buffer shadows the command text. copy_word cuts a longer word to 299 bytes before
        // it is parsed.
        char text[300];
        copy_word(word, text, sizeof text);
        bool parsed = host_word[0] ? parse_host_and_port_words(host_word, text, &address)
                                   : parse_server_address(text, &address);
        if (!parsed) {
          message("\n");
          message("That is not an address: use host port, host:port, telnets://host:port or telnet://host:port.\n");
          host.main_text().refresh();
          return;
        }
        address_seen = true;
        port_seen = true;
      } else if (!port_seen && !is_number_word(word)) {
        // A host name: "connect HOST PORT" as other MUD clients take it, its port the next word.
        copy_word(word, host_word, sizeof host_word);
      } else if (!port_seen) {
        port = number_or_zero(word);
        port_seen = true;
      }
    }
    if (address_seen)
      host.connect_address(address, mode);
    else
      host.socket_connect(port, mode);
    return;
  }
  // Abbreviations from "qui" and "ex" upward end the program while disconnected.
  if (word_abbrev(text, "quit", 3) || word_abbrev(text, "exit", 2)) {
    host.system_shutdown_handler();
    return;
  }
  // Anything else is dropped. At debug level 3 or more, at most 200 characters of it are logged.
  if (debug_level > 2) debug_log("command_processor::send_command() - dropped while disconnected: '%.200s'.\n", text);
}

void command_processor::show_help_screen() {
  host.main_text().reset_colors();
  for (const char* line : help_screen) message(line);
  host.main_text().refresh();
}

void command_processor::show_debug_information() {
  message("\n");
  // A log file that failed to open is reported with the failed name in place of the level.
  if (quor_client_debug_logfile_failed()) {
    const char* name = quor_client_get_debug_logfile_name();
    message("\n");
    message("Debug logging is currently DISABLED - unable to open debug file.\n");
    message("The failed filename is:  ");
    message(name ? name : "");
    message("\n");
  } else {
    text_buffer line;
    line.append_format("The current debug level is:     %d\n", (int)debug_level);
    message(line.contents());
    message("The current debug filename is:  ");
    const char* name = quor_client_get_debug_logfile_name();
    if (name) message(name);
  }
  message("\n");
}

void command_processor::debug_level_command(const char* argument) {
  if (!argument) {
    show_debug_information();
    message("\n");
    message("To change the debug level, you must give a number between 0 and 3.\n");
    message("\n");
    return;
  }
  int old_level = debug_level;
  // No range is enforced here: any number parse_int accepts is stored as the level.
  debug_level = number_or_zero(argument);
  text_buffer line;
  line.append_format("Debug level changed from %d to %d.\n", old_level, (int)debug_level);
  message("\n");
  message(line.contents());
  message("\n");
}

void command_processor::debug_file_command(const char* argument) {
  if (!argument) {
    show_debug_information();
    message("You must give a filename to change the debug file.\n");
    message("\n");
    return;
  }
  const char* current = quor_client_get_debug_logfile_name();
  bool had_path = current != nullptr;
  // The old name is kept as a copy so it can be set again if the new file will not open.
  std::string remembered = had_path ? current : "";
  if (quor_client_debug_logfile_is_open()) quor_client_debug_logfile_close();
  quor_client_set_debug_logfile_name(argument);
  quor_client_try_open_debug_logfile();
  if (quor_client_debug_logfile_is_open()) {
    message("Debug logfile changed.\n");
  } else if (!had_path) {
    message("Unable to open logfile.  Please try again with a different name/path.\n");
  } else {
    // The old name is tried again. If that open also fails, the message says no log file is set.
    quor_client_set_debug_logfile_name(remembered.c_str());
    quor_client_try_open_debug_logfile();
    if (quor_client_debug_logfile_is_open())
      message("Unable to open new logfile, old logfile not changed.\n");
    else
      message("Unable to open new logfile, and could not re-open old logfile.  No logfile currently set.\n");
  }
  message("\n");
}
