#include "net/game_server_address.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "net/host_port_text.h"
#include "util/debug_log.h"
#include "util/strings.h"

const char* const default_game_host = "game.vandrel.invalid";

namespace {

struct scheme_prefix {
  const char* text;
  server_scheme scheme;
};
// Each entry is tried against the start of the text. The first match sets the scheme and its
// prefix is skipped; a text that matches none keeps server_scheme::game.
const scheme_prefix prefixes[] = {{"telnets://", server_scheme::telnets}, {"telnet://", server_scheme::telnet}};

}  // namespace

bool parse_server_address(const char* text, game_server_address* out) {
  if (!text || !out) return false;
  server_scheme scheme = server_scheme::game;
  for (const scheme_prefix& p : prefixes) {
    size_t length = strlen(p.text);
    if (strncasecmp(text, p.text, length) == 0) {
      scheme = p.scheme;
      text += length;
      break;
    }
  }
  // Anything else with "://" is a scheme the client does not speak, not a host named "http".
  if (strstr(text, "://")) return false;
  // A trailing "/" is what a copied URL often has.
  char copy[game_server_address::host_size + 8];
  size_t length = strlen(text);
  // Texts of 264 bytes or more (host_size plus 8) are refused before the copy.
  // parse_host_port_text then limits the host part itself to 255 bytes.
  if (length >= sizeof copy) return false;
  memcpy(copy, text, length + 1);
  if (scheme != server_scheme::game && length > 0 && copy[length - 1] == '/') copy[length - 1] = 0;
  // parsed is copied to out only on success, so a failed parse leaves *out as it was.
  game_server_address parsed;
  if (!parse_host_port_text(copy, parsed.host, game_server_address::host_size, &parsed.port)) return false;
  parsed.scheme = scheme;
  *out = parsed;
  return true;
}

bool parse_game_server_override(const char* text, game_server_address* out) {
  if (!text || !out) return false;
  if (parse_server_address(text, out)) return true;
  if (debug_level > 0)
    debug_log("Error in parse_game_server_override(), '%.300s' is not host:port, using the default.\n", text);
  return false;
}

game_server_address game_server_from_environment() {
  game_server_address address;
  safe_strcpy(address.host, default_game_host, game_server_address::host_size);
  // Port 0 stands for the caller's default. An override that names no port also yields 0.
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

void format_server_address(const game_server_address& address, int port, char* out, int out_size) {
  if (!out || out_size <= 0) return;
  const char* prefix = address.scheme == server_scheme::telnet    ? "telnet://"
                       : address.scheme == server_scheme::telnets ? "telnets://"
                                                                  : "";
  // The port argument is printed, not address.port, so a caller can show the port it settled on in
  // place of 0. snprintf cuts the text to out_size - 1 bytes.
  snprintf(out, (size_t)out_size, "%s%s:%d", prefix, address.host, port);
}
