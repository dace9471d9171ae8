/*
 * Two checks on server names: a text test of the name alone, and a test that resolves two existing
 * directories with realpath and compares them by prefix.
 */
#include "update/file_name_check.h"

#include <climits>
#include <cstdlib>

const char* file_name_refusal(const std::string& name) {
  if (name.empty()) return "empty name";
  if (name[0] == '/') return "absolute name";
  for (unsigned char c : name) {
    if (c < 32 || c == 127) return "control byte in the name";
    if (c == '\\') return "backslash in the name";
  }
  size_t start = 0;
  // The bound is <= so the part after the last slash is tested too; for "a/.." it tests "a" and
  // then "..".
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    if (name.compare(start, end - start, "..") == 0) return "\"..\" in the name";
    start = end + 1;
  }
  return nullptr;
}

bool directory_stays_inside(const std::string& destination, const std::string& directory) {
  char resolved_base[PATH_MAX];
  char resolved[PATH_MAX];
  if (!realpath(destination.empty() ? "." : destination.c_str(), resolved_base)) return false;
  if (!realpath(directory.empty() ? "." : directory.c_str(), resolved)) return false;
  std::string base = resolved_base;
  std::string inner = resolved;
  if (inner == base) return true;
  // The slash is appended so "/dest2" is not taken as inside "/dest"; "/" already ends in one.
  if (base != "/") base += '/';
  return inner.compare(0, base.size(), base) == 0;
}
