// "HOST PORT" as two words, the way other MUD clients take a server on their command line and
// in their connect commands: a MUD server over plain telnet (not encrypted).
#pragma once

#include "net/game_server_address.h"

// True when port is a whole number 1-65535 and host a host name the address reader takes.
bool parse_host_and_port_words(const char* host, const char* port, game_server_address* out);
