// The settings record of a plain-mode world: named after the world, in a name space of its own
// so that no game character's file is taken, and safe as a file name whatever the world is called.
#pragma once

#include <string>

#include "config/world_list.h"

extern const char* const world_settings_prefix;

// "world-" and the world's name: ASCII letters, digits, '-', '.' and the visible characters beyond
// ASCII as they are, anything else as '_'. Distinct names give distinct records: a name with
// replacements other than blanks (or an address's ':') ends in '~' and a hash of the name.
std::string world_settings_name(const std::string& world_name);
// The record name versions before the hash gave the world (every other character as '_'), where
// its settings may still be saved.
std::string earlier_world_settings_name(const std::string& world_name);
// The saved world at host and port (host without regard to case), or "host:port" for a server
// reached by its address alone.
std::string world_name_for(const world_list& worlds, const char* host, int port);
