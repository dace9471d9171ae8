/*
 * Handles a server config line made of a command word and an action word: enable, disable or
 * flash. automap has its own handler. Every other word is looked up in a table row that gives the
 * char_config field to set and the panel to flash. A null field or panel in a row means that
 * action is refused for that word and logged as a bad command. Empty lines and unknown words are
 * only logged, and only when the debug level is above 1.
 */
#include "app/config_commands.h"

#include "panels/panel_names.h"
#include "util/debug_log.h"
#include "util/words.h"

namespace {

enum action_kind { action_enable, action_disable, action_flash, action_unknown };

action_kind read_action(const char* action) {
  if (word_equal(action, "enable")) return action_enable;
  if (word_equal(action, "disable")) return action_disable;
  if (word_equal(action, "flash")) return action_flash;
  return action_unknown;
}

// Which actions a command knows, its setting, the panel it flashes and the log line for
// anything else.
struct config_command {
  const char* word;
  // A pointer to one int member of char_config. null means the command has no setting, so enable
  // and disable are refused.
  int char_config::*setting;
  const char* flash_panel;
  const char* bad_command;
};

// main_window and input_window can only flash. fkey_buttons, direction_buttons and exp_bar cannot
// flash.
const config_command commands[] = {
    {"hint_buttons", &char_config::hint_button_enable, panel_names::hint_buttons,
     "Error in quor_mw::parse_cmd_hint_buttons(), bad command '%s'.\n"},
    {"fkey_buttons", &char_config::fkey_button_display, nullptr,
     "Error in quor_mw::parse_cmd_fkey_buttons(), bad command '%s'.\n"},
    {"status_bar", &char_config::hpbar_enable, panel_names::status_display,
     "Error in quor_mw::parse_cmd_status_bar(), bad command '%s'.\n"},
    {"popup_buttons", &char_config::popup_display, panel_names::popup_buttons,
     "Error in quor_mw::parse_cmd_popup_display(), bad command '%s'.\n"},
    {"main_window", nullptr, panel_names::main_text,
     "Error in quor_mw::parse_cmd_main_display(), bad command '%s'.\n"},
    {"input_window", nullptr, panel_names::input_window,
     "Error in quor_mw::parse_cmd_input_window(), bad command '%s'.\n"},
    {"direction_buttons", &char_config::direction_button_enable, nullptr,
     "Error in quor_mw::parse_cmd_direction_buttons(), bad command '%s'.\n"},
    {"exp_bar", &char_config::exp_display, nullptr, "Error in quor_mw::parse_cmd_exp_bar(), bad command '%s'.\n"},
};

// Logs at most 199 bytes of the action's first word, because the action runs to the end of the
// line.
void bad_command(const char* format, const char* action) {
  // The action runs to the end of the line; a log line shows a bounded part of it.
  char word[200];
  int n = 0;
  while (action[n] && !is_word_separator(action[n]) && n < (int)sizeof word - 1) {
    word[n] = action[n];
    n++;
  }
  word[n] = 0;
  if (debug_level > 1) debug_log(format, word);
}

// The automap changes only when its state really changes: its visibility drives the layout.
void automap_command(const char* action, config_command_host& host) {
  int shown = host.get_setting(&char_config::automap_display);
  switch (read_action(action)) {
    case action_enable:
      if (!shown) host.set_setting(&char_config::automap_display, 1);
      return;
    case action_disable:
      if (shown) host.set_setting(&char_config::automap_display, 0);
      return;
    case action_flash:
      // Flash first shows a hidden automap, then flashes it.
      if (!shown) host.set_setting(&char_config::automap_display, 1);
      host.flash_panel(panel_names::automap);
      return;
    case action_unknown:
      bad_command("Error in quor_mw::parse_cmd_automap(), bad command '%s'.\n", action);
      return;
  }
}

void table_command(const config_command& command, const char* action, config_command_host& host) {
  action_kind kind = read_action(action);
  if (kind == action_enable && command.setting) {
    host.set_setting(command.setting, 1);
  } else if (kind == action_disable && command.setting) {
    host.set_setting(command.setting, 0);
  } else if (kind == action_flash && command.flash_panel) {
    // Flash turns the setting on first, so a hidden panel appears before it flashes.
    if (command.setting) host.set_setting(command.setting, 1);
    host.flash_panel(command.flash_panel);
  } else {
    bad_command(command.bad_command, action);
  }
}

}  // namespace

void config_cmd_process(const char* line, config_command_host& host) {
  if (!line || !*line) {
    if (debug_level > 1) debug_log("Warning in quor_mw::config_cmd_process() - got null string?\n");
    return;
  }
  // A known command word with no action after it is ignored without a log line.
  const char* action = next_arg(line);
  if (word_equal(line, "automap")) {
    if (action) automap_command(action, host);
    return;
  }
  // The first row whose word matches the line is used.
  for (const config_command& command : commands) {
    if (!word_equal(line, command.word)) continue;
    if (action) table_command(command, action, host);
    return;
  }
  if (debug_level > 1) debug_log("Warning in quor_mw::config_cmd_process() - got unknown command '%.200s'.\n", line);
}
