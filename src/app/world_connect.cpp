/*
 * Turns a saved world into the address and mode the Connect dialog connects with and the line it
 * shows, and reads a port from typed text.
 */
#include "app/world_connect.h"

#include <cstring>

#include "util/strings.h"

world_target world_connect_target(const world_entry& entry) {
  world_target target;
  safe_strcpy(target.address.host, entry.host.c_str(), game_server_address::host_size);
  target.address.port = entry.port;
  if (entry.encrypted)
    target.address.scheme = entry.game_tags ? server_scheme::game : server_scheme::telnets;
  else
    target.address.scheme = server_scheme::telnet;
  target.mode = entry.game_tags ? connect_mode::game : connect_mode::plain;
  return target;
}

std::string world_list_line(const world_entry& entry) {
  return entry.name + " - " + entry.host + ":" + std::to_string(entry.port) +
         (entry.encrypted ? ", encrypted" : ", not encrypted") + (entry.game_tags ? ", game tags" : ", plain") +
         (entry.latin1 ? ", Latin-1" : "");
}

int world_port_from_text(const char* text) {
  if (!text) return 0;
  while (*text == ' ') text++;
  int port = 0;
  int digits = 0;
  for (; *text >= '0' && *text <= '9'; text++) {
    // A sixth digit fails at once, before port can overflow. For example, " 4000 " gives 4000,
    // while "4000x", "000080" and "70000" give 0.
    if (++digits > 5) return 0;
    port = port * 10 + (*text - '0');
  }
  while (*text == ' ') text++;
  if (*text || digits == 0 || port < 1 || port > 65535) return 0;
  return port;
}
