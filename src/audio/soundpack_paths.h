// Where the soundpack lives and which sound names may lead to a file in it. The soundpack
// updater and the sound loader share these, so a name the server sends can never reach a file
// outside CONFIG/soundpack.
#pragma once

#include <string>

// The folder under the configuration directory, and its players' overrides below it.
extern const char* const soundpack_folder_name;    // "soundpack"
extern const char* const soundpack_custom_folder;  // "custom"

// CONFIG/soundpack; empty when there is no configuration directory.
std::string soundpack_directory(const char* config_directory);

// Null when the name may be used as a path below the soundpack; otherwise why not: it is empty,
// absolute, has a ".." component, a backslash or a control byte. Subfolders ("weather/rain")
// are fine.
const char* soundpack_name_refusal(const char* name);

// The name as the file system reads its folders: empty and "." folder components dropped, so
// "./h/ten", "././h/ten" and "h//ten" are all "h/ten" (one file, one cache entry). The last
// component is kept as it is: ".ogg" is appended to it, so "h/." names the file "h/..ogg".
std::string soundpack_normal_name(const char* name);

// The cache key and the path below CONFIG of a sound: "soundpack/" NAME ".ogg".
std::string soundpack_sound_key(const char* name);
// A player's override: CONFIG/soundpack/custom/TAIL.ogg, where TAIL is the name after its
// first '/' (weather/rain looks for custom/rain.ogg), or the whole name without one.
std::string soundpack_custom_path(const char* config_directory, const char* name);
