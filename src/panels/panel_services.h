// What one panel offers the others and the frame: the command line's keys reach the popups,
// the channel window and the automap here, and output redirection finds its displays. Each
// slot is filled by the panel that owns it; an empty slot means that panel is not there.
#pragma once

#include <functional>
#include <string>

class popup_display_finder;
class channel_divert_target;

struct panel_services {
  // The one command path (echo allowed or not): what a click on a panel sends.
  std::function<void(const char*, bool)> send_command;

  // The command line.
  std::function<void(bool)> set_password_mode;
  std::function<bool()> password_mode;
  std::function<void(int)> select_history;
  // The "//history" listing.
  std::function<std::string()> history_listing;
  std::function<void()> focus_input;
  // The focus to the command line and the text typed into it there ("\n" sends the line).
  std::function<void(const std::wstring&)> type_into_input;
  // Text a popup window shows (after its escape codes), for the screen reader.
  std::function<void(const std::string& popup, const char* text, int length)> popup_text;
  // Text diverted to a channel (raw, escape codes included), for the screen reader.
  std::function<void(const char* channel, const char* data, int length)> channel_text;

  // The Maps menu's size steps.
  std::function<void(int)> automap_cell_step;
  // The command line's Ctrl+Q and its selection reset reach the channel window's page.
  std::function<bool()> channel_following;
  std::function<void()> channel_follow_end;
  std::function<void()> channel_reset_selection;
  std::function<void()> clear_channel_windows;

  // Connected to a server (a connect attempt in progress is not).
  std::function<bool()> connected;
  // Connected to a server without the game's tags (plain mode): the game's menus say so.
  std::function<bool()> plain_connection;
  // "//soundtest NAME": plays the sound; otherwise the line that says why not.
  std::function<std::string(const char*)> sound_test;

  // Output redirection.
  popup_display_finder* popups = nullptr;
  channel_divert_target* channel = nullptr;
};
