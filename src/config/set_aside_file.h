// Keeps a settings file that exists but cannot be used: it is renamed beside itself, so that
// defaults written later never replace what the player had.
#pragma once

#include <ctime>
#include <string>

// Renames path to path + ".unreadable-YYYYMMDD-HHMMSS" (local time `now`), with "-2", "-3"...
// when that name is taken; the base is shortened when the name would not fit in a directory
// entry. Never replaces another file. Returns the new path, or "" (errno set) when it failed.
std::string set_aside_unusable_file(const std::string& path, time_t now);
