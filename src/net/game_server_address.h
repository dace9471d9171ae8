// Where the game server is and how to reach it: the program's own address, or an address the
// player gives (VANDREL_GAME_SERVER, --server, the connect command) as
//   host:port or host     the game's server over TLS, as always
//   telnets://host:port   a MUD server over TLS, spoken to as MUD clients do
//   telnet://host:port    a MUD server over plain TCP: not encrypted, by the player's choice
#pragma once

enum class server_scheme { game, telnets, telnet };

struct game_server_address {
  static const int host_size = 256;
  char host[host_size];
  int port;  // 0: the caller's default
  server_scheme scheme = server_scheme::game;

  bool encrypted() const { return scheme != server_scheme::telnet; }
  // A MUD server named by telnet:// or telnets://: no game tags or login line, and the telnet
  // options MUD clients take part in. The game's server never hears a negotiation start.
  bool is_mud_server() const { return scheme != server_scheme::game; }
};

// Placeholder for the game's real host name; ".invalid" never resolves, so an unconfigured
// build reaches no one by accident.
extern const char* const default_game_host;
const int default_game_port = 3102;

// The one reader of an address text (forms above; the scheme is matched without regard to
// case). False for an empty or malformed text; nothing is logged.
bool parse_server_address(const char* text, game_server_address* out);
// The same with a log line on failure, for the environment's override.
bool parse_game_server_override(const char* text, game_server_address* out);
// The default, or the environment's override when it is well formed.
game_server_address game_server_from_environment();
// "telnet://host:port" and the like, for the player's messages.
void format_server_address(const game_server_address& address, int port, char* out, int out_size);
