// What the client writes into the main text about itself: the keyboard help, the version, why
// the in-game help is not there yet, a new font colour scheme; and the web pages of the
// "Online Info" menu. Written through text_output, so every text is checked without a window.
#pragma once

#include <string>

#include "display/text_output.h"

// A newline and a yellow rule of "=-" between two texts of the client's own.
void write_help_separator(text_output& out);

void write_keyboard_help(text_output& out, bool playing);

// The client's version, the launcher's when known (empty: unknown) and the configuration
// folder. The caller then asks the server for its version while playing.
void write_version_text(text_output& out, const char* client_version, const char* launcher_version,
                        const char* config_directory);
void write_server_version_unavailable(text_output& out);

// "Basic Commands" and "More Commands" before a character plays.
void write_ingame_help_unavailable(text_output& out, bool connected);

// After the "Font Colors" choice: which colours text from now on gets. Unknown settings
// write nothing and return false.
bool write_font_colors_message(text_output& out, int font_colors_setting);

struct web_link {
  int menu_id;
  bool reference_server;  // the game's reference pages (port 8080), else its web site
  const char* path;
  const char* message;
};

const web_link* find_web_link(int menu_id);
std::string web_link_address(const web_link& link, const char* web_host);

// The text font size after "Bigger Font" (+1, at most largest_text_font_size) or "Smaller
// Font" (-1, never below 3). apply is false when the size stays at a limit.
enum { largest_text_font_size = 150 };
struct font_size_step {
  int size;
  bool apply;
};
font_size_step step_text_font_size(int size, int delta);
