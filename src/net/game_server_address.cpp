#include "net/game_server_address.h"

#include <cstdlib>

#include "net/host_port_text.h"
#include "util/debug_log.h"
#include "util/strings.h"

const char* const default_game_host = "game.vandrel.invalid";

bool parse_game_server_override(const char* text, game_server_address* out) {
  if (!text || !out) return false;
  if (parse_host_port_text(text, out->host, game_server_address::host_size, &out->port)) return true;
  if (debug_level > 0)
    debug_log("Error in parse_game_server_override(), '%.300s' is not host:port, using the default.\n", text);
  return false;
}

game_server_address game_server_from_environment() {
  game_server_address address;
  safe_strcpy(address.host, default_game_host, game_server_address::host_size);
  address.port = 0;
  const char* text = getenv("VANDREL_GAME_SERVER");
  if (text && *text) {
    game_server_address chosen;
    if (parse_game_server_override(text, &chosen)) {
      address = chosen;
      if (debug_level > 1) debug_log("Game server from VANDREL_GAME_SERVER: '%s', port %d.\n", address.host, address.port);
    }
  }
  return address;
}
