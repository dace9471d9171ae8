// Names from the server's file list become paths under the destination directory: these checks
// keep every such path inside it.
#pragma once

#include <string>

// Null for a name that may be joined to the destination; otherwise why it is refused: empty,
// absolute, a ".." component, a backslash, or a control byte.
const char* file_name_refusal(const std::string& name);

// True when the existing directory `directory` is the destination or lies inside it once every
// symbolic link on the way is followed.
bool directory_stays_inside(const std::string& destination, const std::string& directory);
