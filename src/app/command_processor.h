// The single entry for every command line: local echo, the client's own "//" commands,
// server commands while connected and the few words understood while disconnected.
#pragma once

#include "app/command_host.h"

class player_automation;
class automation_commands;

class command_processor {
 public:
  static const int default_game_port = 3102;

  explicit command_processor(command_host& host) : host(host) {}

  // text: one command line without its newline; echo: the player typed or clicked it.
  void send_command(const char* text, bool echo);
  // The player's aliases and the commands that edit the automation (may stay unset).
  void set_automation(player_automation* automation, automation_commands* commands) {
    this->automation = automation;
    this->commands = commands;
  }

 private:
  void local_echo(const char* text);
  // One command after the echo: aliases expanded, then each command run or sent.
  void run_line(const char* text);
  void run_one(const char* text);
  // True when the text was one of the client's own commands (it has then run).
  bool run_client_command(const char* text);
  void disconnected_command(const char* text);
  void show_help_screen();
  void show_debug_information();
  void debug_level_command(const char* argument);
  void debug_file_command(const char* argument);
  void message(const char* text) { host.main_text().output_text(text); }

  command_host& host;
  player_automation* automation = nullptr;
  automation_commands* commands = nullptr;
};
