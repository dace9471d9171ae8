// What the Connect dialog needs from a saved world, without the toolkit: the address and mode
// to connect with, the line the list shows, and the port as typed.
#pragma once

#include <string>

#include "config/world_list.h"
#include "net/connect_mode.h"
#include "net/game_server_address.h"

struct world_target {
  game_server_address address;
  connect_mode mode;
};

// Encrypted with the game's tags: the game's server as always; encrypted plain: telnets://;
// not encrypted: telnet://, reading the game's tags only when the world says so.
world_target world_connect_target(const world_entry& entry);
// "Dark Isle - 127.0.0.1:4000, not encrypted, plain"
std::string world_list_line(const world_entry& entry);
// 1-65535 from the typed text (blanks around it allowed), else 0.
int world_port_from_text(const char* text);
