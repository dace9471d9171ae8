// The coordinator's texts of the menus and client commands: each starts on a line of its own
// after whatever prompt the server left, and ends with a refresh.
#include <initializer_list>

#include "app/client_coordinator.h"
#include "app/command_line.h"
#include "app/help_texts.h"
#include "util/debug_log.h"
#include "vandrel_version.h"

// The help text differs depending on whether a character is playing; the refresh afterwards shows
// it at once.
void client_coordinator::show_keyboard_help() {
  game.end_current_line();
  write_keyboard_help(main_output, game.is_playing());
  main_output.refresh();
}

void client_coordinator::show_version() {
  game.end_current_line();
  // The client's own version lines are written locally first, and the server's version follows
  // them only while connected and playing.
  write_version_text(main_output, VANDREL_VERSION, options.launcher_version.c_str(), quor_client_get_config_directory());
  // The server's answer arrives as ordinary text.
  if (game.is_connected() && game.is_playing())
    game.send_line("version");
  else
    write_server_version_unavailable(main_output);
  main_output.refresh();
}

void client_coordinator::ingame_help(const char* line) {
  // While playing, the line goes to the server unchanged and nothing is written locally, so no
  // refresh is needed here.
  if (game.is_playing()) {
    game.send_line(line);
    return;
  }
  game.end_current_line();
  write_ingame_help_unavailable(main_output, game.is_connected());
  main_output.refresh();
}

void client_coordinator::clear_scrollback() {
  // The reader, the main view and the channel pages are emptied before the notice is written, so
  // the notice is the only text left afterwards.
  reader_mode.clear();
  main_view.clear_display();
  clear_channel_windows();
  game.end_current_line();
  for (const char* text : {"\n", "\n", "Scrollback cleared.\n", "\n"}) main_output.output_text(text);
  main_output.refresh();
}

void client_coordinator::show_font_colors(int font_colors_setting) {
  game.end_current_line();
  // The refresh happens only when write_font_colors_message reports that it wrote something.
  if (write_font_colors_message(main_output, font_colors_setting)) main_output.refresh();
}

void client_coordinator::show_message(const char* text) {
  game.end_current_line();
  main_output.output_text("\n");
  main_output.output_text(text);
  main_output.output_text("\n");
  main_output.refresh();
}

void client_coordinator::sound_test(const char* name) {
  // An empty sound_test means no soundpack registered one. An empty returned string means the test
  // ran; any other text is shown as a message on its own line.
  std::string why_not = shared.sound_test ? shared.sound_test(name) : std::string("There is no soundpack to test.");
  if (!why_not.empty()) show_message(why_not.c_str());
}
