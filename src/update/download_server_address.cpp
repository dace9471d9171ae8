/*
 * Builds the download server's address from the built-in host and port, replaced as a whole by
 * VANDREL_DOWNLOAD_SERVER when that variable parses as "host" or "host:port".
 */
#include "update/download_server_address.h"

#include <cstdlib>

#include "net/host_port_text.h"
#include "util/debug_log.h"
#include "util/strings.h"

const char* const default_download_host = "download.vandrel.invalid";
const char* const download_root_path = "/soundpack";

bool parse_download_server_override(const char* text, download_server_address* out) {
  if (!text || !out) return false;
  int port = 0;
  if (parse_host_port_text(text, out->host, download_server_address::host_size, &port)) {
    // A zero port, as for a bare host, becomes default_download_port (80).
    out->port = port ? port : default_download_port;
    return true;
  }
  if (debug_level > 0)
    debug_log("Error in parse_download_server_override(), '%.300s' is not host:port, using the default.\n", text);
  return false;
}

download_server_address download_server_from_environment() {
  download_server_address address;
  safe_strcpy(address.host, default_download_host, download_server_address::host_size);
  address.port = default_download_port;
  const char* text = getenv("VANDREL_DOWNLOAD_SERVER");
  if (text && *text) {
    // The override is parsed into its own struct, so a failed parse cannot leave address
    // half-changed; the default stays in full.
    download_server_address chosen;
    if (parse_download_server_override(text, &chosen)) {
      address = chosen;
      if (debug_level > 1)
        debug_log("Download server from VANDREL_DOWNLOAD_SERVER: '%s', port %d.\n", address.host, address.port);
    }
  }
  return address;
}
