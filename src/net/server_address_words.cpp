#include "net/server_address_words.h"

#include <cstdio>
#include <cstring>

bool parse_host_and_port_words(const char* host, const char* port, game_server_address* out) {
  if (!host || !port || !out || !*host || !*port) return false;
  // The host is a name alone: a colon or a scheme would make the words mean something else.
  if (strchr(host, ':') || strchr(host, '/')) return false;
  if (strlen(port) > 5) return false;
  for (const char* c = port; *c; c++)
    if (*c < '0' || *c > '9') return false;
  char text[game_server_address::host_size + 24];
  int written = snprintf(text, sizeof text, "telnet://%s:%s", host, port);
  if (written < 0 || written >= (int)sizeof text) return false;
  return parse_server_address(text, out);
}
