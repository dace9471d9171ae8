#include "config/world_settings.h"

#include <strings.h>

#include <cstdio>
#include <string_view>

#include "config/char_config_xml.h"
#include "util/utf8_text.h"

const char* const world_settings_prefix = "world-";

namespace {

enum { hash_suffix_length = 9 };  // "~" and eight hex digits

bool kept_ascii(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// Letters of any script are fine in a file name; controls, blanks and invisible format characters
// would make a name that cannot be told apart from another when listed.
bool kept_beyond_ascii(uint32_t c) {
  if (c <= 0xa0 || c == 0xad) return false;
  if ((c >= 0x2000 && c <= 0x200f) || (c >= 0x2028 && c <= 0x202f) || (c >= 0x205f && c <= 0x206f)) return false;
  return c != 0x3000 && c != 0xfeff && !(c >= 0xfff0 && c <= 0xffff);
}

bool all_digits(const std::string& text) {
  if (text.empty()) return false;
  for (unsigned char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

bool all_kept_ascii(const std::string& text) {
  for (unsigned char c : text)
    if (!kept_ascii(c)) return false;
  return !text.empty();
}

// "host:port" as world_name_for makes it for a server reached by its address; `separator` is the
// character between host and port.
bool is_address(const std::string& name, char separator) {
  size_t at = name.rfind(separator);
  if (at == std::string::npos) return false;
  std::string host = name.substr(0, at);
  return all_kept_ascii(host) && all_digits(name.substr(at + 1)) &&
         (host.find('.') != std::string::npos || strcasecmp(host.c_str(), "localhost") == 0);
}

uint32_t fnv1a(const std::string& text) {
  uint32_t hash = 2166136261u;
  for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
  return hash;
}

}  // namespace

std::string world_settings_name(const std::string& world_name) {
  std::string name = world_settings_prefix;
  // Files already saved under the old names stay theirs: a name whose only replaced characters
  // are blanks, or an address, keeps "_" for them and nothing more. Every other replacement could
  // make two worlds share one file, so those names carry a hash of the whole name after a '~'
  // (a character no unmarked name has).
  bool only_blanks = true;
  bool replaced = false;
  std::string_view rest(world_name);
  while (!rest.empty()) {
    unsigned char c = (unsigned char)rest[0];
    uint32_t code_point = 0;
    int length = c < 0x80 ? 1 : utf8_sequence(rest, &code_point);
    if (c < 0x80 ? kept_ascii(c) : length > 0 && kept_beyond_ascii(code_point)) {
      name.append(rest.data(), (size_t)length);
    } else {
      name += '_';
      replaced = true;
      if (c != ' ') only_blanks = false;
      if (length <= 0) length = 1;
    }
    rest.remove_prefix((size_t)length);
  }
  bool marked = replaced && !(only_blanks && !is_address(world_name, ' ')) && !is_address(world_name, ':');
  // A name too long for a file was never saved: cut, it keeps apart by the hash.
  if (marked || name.size() > (size_t)max_config_file_name_length) {
    name.resize(utf8_prefix_bytes(name, (size_t)max_config_file_name_length - hash_suffix_length));
    char suffix[16];
    snprintf(suffix, sizeof suffix, "~%08x", (unsigned)fnv1a(world_name));
    name += suffix;
  }
  return name;
}

std::string earlier_world_settings_name(const std::string& world_name) {
  std::string name = world_settings_prefix;
  for (unsigned char c : world_name) name += kept_ascii(c) ? (char)c : '_';
  return name;
}

std::string world_name_for(const world_list& worlds, const char* host, int port) {
  if (!host) host = "";
  for (const world_entry& entry : worlds.entries())
    if (entry.port == port && strcasecmp(entry.host.c_str(), host) == 0) return entry.name;
  return std::string(host) + ":" + std::to_string(port);
}
