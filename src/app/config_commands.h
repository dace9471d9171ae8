// The server's config commands ("config" tag): switch panels on or off, or make them flash.
#pragma once

#include "config/char_config.h"

// The settings and flashes the config commands reach. A setting changes through its setter,
// so mark, layout and status report follow as for the menu item.
class config_command_host {
 public:
  virtual ~config_command_host() = default;
  virtual int get_setting(int char_config::*field) = 0;
  virtual void set_setting(int char_config::*field, int value) = 0;
  // The panel of that window name flashes.
  virtual void flash_panel(const char* name) = 0;
};

// One config command line: a command word and an action word.
void config_cmd_process(const char* line, config_command_host& host);
