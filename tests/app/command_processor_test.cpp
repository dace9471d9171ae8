/*
 * Tests how command_processor routes each typed line: client commands beginning with "//", the
 * words understood only while disconnected, local echo, and player aliases. A fake command_host
 * records every host call as a string in calls, and each text-output step in text. Each case sets
 * the host's connected and playing flags, calls send_command, and compares what was recorded. The
 * fixture saves and restores the global debug_level. alias_path_test also wires a
 * player_automation and automation_commands into the processor, so aliases can expand lines before
 * they are sent.
 */
#include "app/command_processor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_test_support.h"
#include "automation/automation_commands.h"
#include "automation/player_automation.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "util/debug_log.h"

namespace {

// Records each host call as one string, such as "connect:4000:plain", so a test can compare the
// whole call with a single string. Flag getters return the public fields, which each case sets
// before it calls send_command.
class fake_command_host : public command_host {
 public:
  text_output& main_text() override { return text; }
  bool is_connected() override { return connected; }
  bool is_playing() override { return playing; }
  void send_line(const char* line) override { calls.push_back(std::string("send_line:") + line); }
  void socket_connect(int port, connect_mode mode) override {
    // Indexed by the integer value of connect_mode, so the order here must follow the enum: the
    // first value adds no suffix, then ":game", then ":plain".
    const char* modes[] = {"", ":game", ":plain"};
    calls.push_back("connect:" + std::to_string(port) + modes[(int)mode]);
  }
  void connect_address(const game_server_address& address, connect_mode mode) override {
    const char* modes[] = {"", ":game", ":plain"};
    const char* schemes[] = {"game", "telnets", "telnet"};
    calls.push_back(std::string("connect_address:") + schemes[(int)address.scheme] + ":" + address.host + ":" +
                    std::to_string(address.port) + modes[(int)mode]);
  }
  void drop_connection(const char* message) override { calls.push_back(std::string("drop:") + message); }
  void accept_server_key() override { calls.push_back("accept_key"); }
  void send_ping() override { calls.push_back("ping"); }
  void note_command_time() override { command_times++; }
  void system_shutdown_handler() override { calls.push_back("shutdown"); }
  bool password_mode() override { return password; }
  bool local_echo() override { return echo; }
  bool cmd_separator() override { return separator; }
  // Recorded in text.steps rather than calls, so the echo tests can check where echo_written falls
  // among the output steps, after the final reset and before refresh.
  void echo_written() override { text.steps.push_back("echo_written"); }
  void show_keyboard_help() override { calls.push_back("keyboard_help"); }
  void show_version() override { calls.push_back("version"); }
  void show_history() override { calls.push_back("history"); }
  void show_mssp() override { calls.push_back("mssp"); }
  void clear_display() override { calls.push_back("clear_display"); }
  void clear_channel_windows() override { calls.push_back("clear_channels"); }
  void debug_fill() override { calls.push_back("debug_fill"); }
  void sound_test(const char* name) override { calls.push_back(std::string("sound_test:") + name); }
  void process_tagged_data(const char* name, const char* data, int length) override {
    calls.push_back(std::string("tag:") + name + ":" + data + ":" + std::to_string(length));
  }

  recording_text_output text;
  std::vector<std::string> calls;
  bool connected = true;
  bool playing = true;
  bool password = false;
  bool echo = false;
  bool separator = false;
  int command_times = 0;
};

struct command_case {
  const char* text;
  bool connected;
  bool playing;
  const char* expected_call;  // "" when nothing may happen
};

class command_processor_test : public ::testing::Test {
 protected:
  // debug_level is global, and DebugLevelChangesWithoutRangeCheck changes it. Saving it here and
  // restoring it in TearDown keeps that change out of other tests.
  void SetUp() override { saved_level = debug_level; }
  void TearDown() override { debug_level = saved_level; }
  fake_command_host host;
  // Declared after host because members are built in declaration order, and the processor is given
  // a reference to host.
  command_processor processor{host};
  int saved_level = 3;
};

// Each row gives a line, the connection state, and the single call it must cause, or "" when it
// must cause none. The rows set minimum abbreviations. "//he" is help but "//hi" is history.
// "//qui" and "//dis" go to the server while "//quit" and "//disc" do not. Connect words work only
// while disconnected, and anything else typed then is dropped.
TEST_F(command_processor_test, MatchingTable) {
  const command_case cases[] = {
      {"//commands", true, true, ""},  // the help screen writes text only
      {"//C", true, true, ""},
      {"//help", true, true, "keyboard_help"},
      {"//hel", true, true, "keyboard_help"},
      {"//he", true, true, "keyboard_help"},
      {"//h", true, true, "keyboard_help"},
      {"//hi", true, true, "history"},
      {"//version", true, true, "version"},
      {"//ver", true, true, "version"},
      {"//break", true, true, "send_line:\x03"},
      {"//bre", true, true, "send_line:\x03"},
      {"//his", true, true, "history"},
      {"//quit", true, true, "shutdown"},
      {"//qui", true, true, "send_line://qui"},
      {"//exit", true, true, "shutdown"},
      {"//EXIT", false, false, "shutdown"},
      {"//disc", true, true, "drop:Disconnecting."},
      {"//disconnect", true, true, "drop:Disconnecting."},
      {"//dis", true, true, "send_line://dis"},
      {"//acceptkey", false, false, "accept_key"},
      {"//mssp", true, true, "mssp"},
      {"//MSSP", false, false, "mssp"},
      {"//mss", true, true, "send_line://mss"},
      {"//ACCEPTKEY", true, true, "accept_key"},
      // Trusting a changed key takes the whole word.
      {"//accept", true, true, "send_line://accept"},
      {"//acceptkeys", false, false, ""},
      {"//cl", true, true, "clear_display"},
      {"//clear", true, true, "clear_display"},
      {"//cc", true, true, "clear_channels"},
      {"//cclear", true, true, "clear_channels"},
      {"//chanclear", true, true, "clear_channels"},
      {"//ch", true, true, "clear_channels"},
      {"vcping", true, true, "ping"},
      {"VCPING", true, true, "ping"},
      {"vcping", true, false, "send_line:vcping"},
      {"//ping", true, true, "ping"},
      {"//pin", true, true, "ping"},
      {"//ping", true, false, "send_line://ping"},
      {"//ping", false, false, ""},
      {"//debugfill", true, true, "debug_fill"},
      {"//debugfilx", true, true, "send_line://debugfilx"},
      {"//icons 10101", true, true, "tag:icons:10101:1"},
      {"//icons", true, true, "tag:icons::1"},
      {"//soundtest bell", true, true, "sound_test:bell"},
      {"//iconsx", true, true, "send_line://iconsx"},
      {"//", true, true, "send_line://"},
      {"//", false, false, ""},
      {"", true, true, "send_line:"},
      {"//nonsense", true, true, "send_line://nonsense"},
      {"say hello there", true, true, "send_line:say hello there"},
      {"connect", true, true, "send_line:connect"},
      // Disconnected words.
      {"c", false, false, "connect:0"},
      {"connect 4000", false, false, "connect:4000"},
      {"co 0", false, false, "connect:0"},
      {"CONNECT", false, false, "connect:0"},
      {"connection", false, false, ""},
      {"connect abc", false, false, "connect:0"},
      {"connect plain", false, false, "connect:0:plain"},
      {"connect 4000 PLAIN", false, false, "connect:4000:plain"},
      {"connect plain 4000", false, false, "connect:4000:plain"},
      {"connect game", false, false, "connect:0:game"},
      {"connect 4000 5000 plain", false, false, "connect:4000:plain"},
      {"connect plainly", false, false, "connect:0"},
      {"login plain", false, false, "connect:0:plain"},
      {"connect plain", true, true, "send_line:connect plain"},
      // Addresses: a word with a ':'; the scheme chooses encryption.
      {"connect telnet://127.0.0.1:4000", false, false, "connect_address:telnet:127.0.0.1:4000"},
      {"connect TELNETS://mud.example.org:4001 game", false, false,
       "connect_address:telnets:mud.example.org:4001:game"},
      {"connect mud.example.org:4000 plain", false, false, "connect_address:game:mud.example.org:4000:plain"},
      // "HOST PORT" as other MUD clients take it: telnet, not encrypted.
      {"connect mud.example.org 4000", false, false, "connect_address:telnet:mud.example.org:4000"},
      {"connect 127.0.0.1 4000 game", false, false, "connect_address:telnet:127.0.0.1:4000:game"},
      {"connect plain localhost 23", false, false, "connect_address:telnet:localhost:23:plain"},
      {"connect mud.example.org 70000", false, false, ""},
      {"connect mud.example.org four", false, false, ""},
      {"connect 5000 telnet://h:1", false, false, "connect:5000"},
      {"connect http://h:1", false, false, ""},
      {"connect telnet://h:0", false, false, ""},
      {"connect telnet://127.0.0.1:4000", true, true, "send_line:connect telnet://127.0.0.1:4000"},
      {"re", false, false, "connect:0"},
      {"r", false, false, ""},
      {"restart 5000", false, false, "connect:5000"},
      {"st", false, false, "connect:0"},
      {"s", false, false, ""},
      {"logi", false, false, "connect:0"},
      {"log", false, false, ""},
      {"login", false, false, "connect:0"},
      {"q", false, false, ""},
      {"qu", false, false, ""},
      {"qui", false, false, "shutdown"},
      {"quit", false, false, "shutdown"},
      {"quits", false, false, ""},
      {"ex", false, false, "shutdown"},
      {"e", false, false, ""},
      {"north", false, false, ""},
  };
  // Each row clears the recorded calls and sets both flags, so no row depends on the one before
  // it.
  for (const command_case& c : cases) {
    host.calls.clear();
    host.connected = c.connected;
    host.playing = c.playing;
    // The second argument is false, so no local echo is asked for. Only host calls are compared
    // here.
    processor.send_command(c.text, false);
    // An empty expected_call, checked through its first character, means nothing may happen.
    if (*c.expected_call) {
      // ASSERT rather than EXPECT, so a wrong count stops the test before calls[0] is read.
      ASSERT_EQ(host.calls.size(), 1u) << "command '" << c.text << "'";
      EXPECT_EQ(host.calls[0], c.expected_call) << "command '" << c.text << "'";
    } else {
      // gtest builds the failure message only when the check fails, and calls is non-empty then,
      // so reading calls[0] here stays in range.
      EXPECT_TRUE(host.calls.empty()) << "command '" << c.text << "' ran " << host.calls[0];
    }
  }
}

// Both a server line and a client command call note_command_time, so both count as activity.
TEST_F(command_processor_test, EveryCommandCountsAsActivity) {
  processor.send_command("look", true);
  processor.send_command("//cl", false);
  EXPECT_EQ(host.command_times, 2);
}

// "//C" opens the help screen. The output must begin with a reset and end with a refresh, and the
// text must end exactly with the quit line.
TEST_F(command_processor_test, HelpScreenTextAndCase) {
  processor.send_command("//C", false);
  EXPECT_EQ(host.text.steps.front(), "reset");
  EXPECT_EQ(host.text.steps.back(), "refresh");
  EXPECT_NE(host.text.shown.find("\nVClient Control Commands -------------------------------"), std::string::npos);
  EXPECT_NE(host.text.shown.find("\nconnect <port>           - connect on a specified port"), std::string::npos);
  const std::string ending = "\nquit                     - quick program exit\n";
  ASSERT_GE(host.text.shown.size(), ending.size());
  EXPECT_EQ(host.text.shown.substr(host.text.shown.size() - ending.size()), ending);
}

// With local echo and the separator both on, the echoed line is drawn as ">look<" with color
// changes. It starts with two blank lines and ends with a dashed line, then reset, echo_written
// and refresh.
TEST_F(command_processor_test, LocalEchoForms) {
  host.echo = true;
  host.separator = true;
  processor.send_command("look", true);
  const std::vector<std::string> separated = {
      "reset", "text:\n", "text:\n", "colors:1,51", "text:>", "colors:0,55", "text:look", "colors:1,51",
      "text:<", "colors:1,55",
      "text:\n-------------------------------------------------------------------------", "reset", "echo_written",
      "refresh"};
  EXPECT_EQ(host.text.steps, separated);

  // An empty line has no separator lines.
  host.text.clear();
  // An empty line still echoes, with one leading newline and no dashed separator.
  processor.send_command("", true);
  const std::vector<std::string> empty = {"reset",       "text:\n", "colors:1,51", "text:>", "colors:0,55",
                                          "text:",       "colors:1,51", "text:<", "reset", "echo_written", "refresh"};
  EXPECT_EQ(host.text.steps, empty);
}

// Each case leaves out one condition needed for echo: echo turned off, echo not asked for, or
// password mode. The line must still reach the server without being shown.
TEST_F(command_processor_test, NoEchoWhenOffNotAskedOrPassword) {
  struct {
    bool local_echo, asked, password;
  } cases[] = {{false, true, false}, {true, false, false}, {true, true, true}};
  for (const auto& c : cases) {
    host.text.clear();
    host.echo = c.local_echo;
    host.password = c.password;
    processor.send_command("secret", c.asked);
    EXPECT_EQ(host.text.shown.find("secret"), std::string::npos);
    // calls is not cleared between cases, so back() is the line sent by this case.
    EXPECT_EQ(host.calls.back(), "send_line:secret");
  }
}

// "//echo" shows its argument after a newline with the inner double space kept. "//e" is enough to
// run it, and with no argument it shows only the newline.
TEST_F(command_processor_test, EchoShowsTheArgument) {
  processor.send_command("//echo hello  world", false);
  EXPECT_EQ(host.text.shown, "\nhello  world");
  EXPECT_EQ(host.text.steps.back(), "refresh");
  host.text.clear();
  processor.send_command("//e", false);
  EXPECT_EQ(host.text.shown, "\n");
}

// "//break" sends the single byte 0x03 and adds a "follow" step to the output.
TEST_F(command_processor_test, BreakReturnsTheViewToTheEnd) {
  processor.send_command("//break", false);
  EXPECT_EQ(host.calls, std::vector<std::string>{"send_line:\x03"});
  EXPECT_EQ(host.text.steps, std::vector<std::string>{"follow"});
}

// Any number is accepted, including 9, although the help text for a missing number names the range
// 0 to 3. The message reports the old and new levels.
TEST_F(command_processor_test, DebugLevelChangesWithoutRangeCheck) {
  debug_level = 3;
  processor.send_command("//debug 9", false);
  EXPECT_EQ(debug_level, 9);
  EXPECT_EQ(host.text.shown, "\nDebug level changed from 3 to 9.\n\n");
  host.text.clear();
  processor.send_command("//debuglevel 2", false);
  EXPECT_EQ(debug_level, 2);
  EXPECT_EQ(host.text.shown, "\nDebug level changed from 9 to 2.\n\n");
  host.text.clear();
  processor.send_command("//deb", false);
  EXPECT_EQ(debug_level, 2);
  EXPECT_NE(host.text.shown.find("The current debug level is:     2\n"), std::string::npos);
  EXPECT_NE(host.text.shown.find("To change the debug level, you must give a number between 0 and 3.\n"),
            std::string::npos);
}

TEST_F(command_processor_test, DebugFileCommand) {
  temp_dir dir;
  std::string first = dir.file("first.txt");
  // The logfile name and open state are global, so the test opens a first file itself to have an
  // old file to keep.
  quor_client_set_debug_logfile_name(first.c_str());
  quor_client_try_open_debug_logfile();
  ASSERT_TRUE(quor_client_debug_logfile_is_open());

  std::string second = dir.file("second.txt");
  processor.send_command(("//debugfile " + second).c_str(), false);
  EXPECT_EQ(host.text.shown, "Debug logfile changed.\n\n");
  EXPECT_STREQ(quor_client_get_debug_logfile_name(), second.c_str());

  // A name that cannot open keeps the old file.
  host.text.clear();
  // The missing subdirectory makes the open fail. The name and the open file must stay as they
  // were.
  processor.send_command(("//debugfilename " + dir.file("missing/x.txt")).c_str(), false);
  EXPECT_EQ(host.text.shown, "Unable to open new logfile, old logfile not changed.\n\n");
  EXPECT_STREQ(quor_client_get_debug_logfile_name(), second.c_str());
  EXPECT_TRUE(quor_client_debug_logfile_is_open());

  host.text.clear();
  processor.send_command("//debugfile", false);
  EXPECT_NE(host.text.shown.find("The current debug filename is:  " + second), std::string::npos);
  EXPECT_NE(host.text.shown.find("You must give a filename to change the debug file.\n\n"), std::string::npos);

  // With no file before, a failing name has nothing to go back to.
  quor_client_debug_logfile_close();
  host.text.clear();
  processor.send_command(("//debugf " + dir.file("missing/y.txt")).c_str(), false);
  EXPECT_EQ(host.text.shown, "Unable to open logfile.  Please try again with a different name/path.\n\n");
  host.text.clear();
  processor.send_command("//debugfile", false);
  EXPECT_NE(host.text.shown.find("Debug logging is currently DISABLED - unable to open debug file.\n"),
            std::string::npos);
  // The logfile name is global, so the test resets it before it ends.
  quor_client_set_debug_logfile_name(nullptr);
}

// A 20000-character line goes to the server whole. The echo covers bytes 1 to 255, since byte 0
// would end the C string. A null pointer is sent as an empty line. A port of 400 nines connects on
// the largest int, 2147483647.
TEST_F(command_processor_test, LongAndOddInputIsHandled) {
  std::string huge(20000, 'x');
  processor.send_command(huge.c_str(), true);
  EXPECT_EQ(host.calls.back(), "send_line:" + huge);
  std::string bytes = "//echo ";
  for (int c = 1; c < 256; c++) bytes.push_back((char)c);
  processor.send_command(bytes.c_str(), false);
  processor.send_command(nullptr, true);
  EXPECT_EQ(host.calls.back(), "send_line:");
  host.connected = false;
  processor.send_command(("connect " + std::string(400, '9')).c_str(), false);
  EXPECT_EQ(host.calls.back(), "connect:2147483647");
}

// The player's aliases on the command path: what the server receives for what was typed.
class alias_path_test : public command_processor_test, public automation_host {
 protected:
  void SetUp() override {
    command_processor_test::SetUp();
    // Aliases expand only after this call connects the automation to the processor.
    processor.set_automation(&automation, &commands);
  }
  // Keeps only the text after "send_line:", whose length is 10, so the cases can list the exact
  // lines the server receives.
  std::vector<std::string> sent() {
    std::vector<std::string> lines;
    for (const std::string& call : host.calls)
      if (call.rfind("send_line:", 0) == 0) lines.push_back(call.substr(10));
    return lines;
  }
  void automation_command(const char*) override {}
  void automation_message(const char*) override {}
  void play_sound(const char*) override {}
  void speak(const char*) override {}
  long long now_ms() override { return 0; }

  // automation is declared before commands because commands is built from a reference to it.
  // Output from commands goes into host.text.
  player_automation automation{*this};
  automation_commands commands{automation, [this](const std::string& line) { host.text.output_text(line.c_str()); },
                               [] {}};
};

// "k orc" expands to "kill orc", and in "look;k orc" each part is expanded on its own. "say
// one;two" reaches the server unsplit. An alias that runs "//echo" sends nothing.
TEST_F(alias_path_test, TypedAliasesReachTheServerExpanded) {
  struct {
    const char* typed;
    std::vector<std::string> sent;
  } cases[] = {
      {"k orc", {"kill orc"}},
      {"look;k orc", {"look", "kill orc"}},
      {"say one;two", {"say one;two"}},
      {"around", {"north", "south"}},
      // An alias may run a client command.
      {"hello", {}},
      // The empty line still goes to the server.
      {"", {""}},
  };
  processor.send_command("//alias k kill", true);
  processor.send_command("//alias around north;south", true);
  processor.send_command("//alias hello //echo hi $1", true);
  // The definitions themselves (one client command each, separators and all) send nothing.
  EXPECT_TRUE(sent().empty());
  for (const auto& c : cases) {
    host.calls.clear();
    processor.send_command(c.typed, true);
    EXPECT_EQ(sent(), c.sent) << c.typed;
  }
  host.text.clear();
  // For "hello there", $1 takes "there", so the echo alias shows "hi there".
  processor.send_command("hello there", false);
  EXPECT_EQ(host.text.shown, "\nhi there");
}

// An alias that names itself stops at the nesting limit. Nothing is sent, and the limit of 10 is
// reported.
TEST_F(alias_path_test, RecursiveAliasSendsNothingAndSaysWhy) {
  processor.send_command("//alias loop look;loop", false);
  host.calls.clear();
  host.text.clear();
  processor.send_command("loop", true);
  EXPECT_TRUE(sent().empty());
  EXPECT_NE(host.text.shown.find("Alias 'loop' stopped: aliases nested more than 10 deep"), std::string::npos);
}

// The alias's expansion goes through the disconnected connect words, so "go" becomes connect on
// port 4000.
TEST_F(alias_path_test, DisconnectedAliasCanConnect) {
  host.connected = false;
  processor.send_command("//alias go connect 4000", false);
  processor.send_command("go", true);
  EXPECT_EQ(host.calls.back(), "connect:4000");
}

}  // namespace
