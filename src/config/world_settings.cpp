#include "config/world_settings.h"

#include <strings.h>

const char* const world_settings_prefix = "world-";

std::string world_settings_name(const std::string& world_name) {
  std::string name = world_settings_prefix;
  for (unsigned char c : world_name) {
    bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
    name += kept ? (char)c : '_';
  }
  return name;
}

std::string world_name_for(const world_list& worlds, const char* host, int port) {
  if (!host) host = "";
  for (const world_entry& entry : worlds.entries())
    if (entry.port == port && strcasecmp(entry.host.c_str(), host) == 0) return entry.name;
  return std::string(host) + ":" + std::to_string(port);
}
