// Where the download server is: the program's own address, or VANDREL_DOWNLOAD_SERVER=host:port.
#pragma once

struct download_server_address {
  static const int host_size = 256;
  char host[host_size];
  int port;
};

// Placeholder for the real host name; ".invalid" never resolves, so an unconfigured build
// fetches from no one by accident.
extern const char* const default_download_host;
const int default_download_port = 80;
// Under this path the server keeps the soundpack's file list and files.
extern const char* const download_root_path;

// Reads "host:port" or "host" (port 80); false (with a log line) for an empty or malformed text.
bool parse_download_server_override(const char* text, download_server_address* out);
// The default, or the environment's override when it is well formed.
download_server_address download_server_from_environment();
