/*
 * Builds soundpack folders, keys and override paths from sound names, and decides which names may
 * be used as paths; all of it is string work only.
 */
#include "audio/soundpack_paths.h"

#include <cstring>

const char* const soundpack_folder_name = "soundpack";
const char* const soundpack_custom_folder = "custom";

std::string soundpack_directory(const char* config_directory) {
  if (!config_directory || !*config_directory) return std::string();
  return std::string(config_directory) + "/" + soundpack_folder_name;
}

const char* soundpack_name_refusal(const char* name) {
  if (!name || !*name) return "empty";
  if (name[0] == '/') return "absolute";
  for (const unsigned char* p = (const unsigned char*)name; *p; p++) {
    if (*p == '\\') return "backslash";
    // Bytes are compared unsigned, so a UTF-8 byte from 128 up passes; only 0 to 31 and 127 are
    // refused.
    if (*p < 32 || *p == 127) return "control byte";
  }
  // Components are the runs between slashes; only ".." climbs out.
  for (const char* part = name; part;) {
    const char* slash = strchr(part, '/');
    size_t length = slash ? (size_t)(slash - part) : strlen(part);
    if (length == 2 && part[0] == '.' && part[1] == '.') return "parent folder";
    part = slash ? slash + 1 : nullptr;
  }
  return nullptr;
}

std::string soundpack_normal_name(const char* name) {
  std::string normal;
  const char* part = name;
  for (const char* slash = strchr(part, '/'); slash; slash = strchr(part, '/')) {
    size_t length = (size_t)(slash - part);
    // Tracing "./h//ten": "." and the empty run are skipped, "h/" is kept with its slash, and
    // "ten" is appended after the loop.
    if (length > 0 && !(length == 1 && part[0] == '.')) normal.append(part, length + 1);
    part = slash + 1;
  }
  return normal + part;
}

std::string soundpack_sound_key(const char* name) { return std::string(soundpack_folder_name) + "/" + name + ".ogg"; }

std::string soundpack_custom_path(const char* config_directory, const char* name) {
  const char* slash = strchr(name, '/');
  // Only the first slash counts: "a/b/c" looks for custom/b/c.ogg.
  const char* tail = slash ? slash + 1 : name;
  return soundpack_directory(config_directory) + "/" + soundpack_custom_folder + "/" + tail + ".ogg";
}
