// The client's configuration directory: HOME/.<base>, or a fallback that this user alone owns.
#include <cstdlib>
#include <string>

#include "util/debug_log.h"
#include "util/file_utils.h"
#include "util/player_notices.h"
#include "util/text_buffer.h"

namespace {

// Set only by a successful set-up. quor_client_get_config_directory hands out its c_str, which
// stays valid until a later set-up reassigns or clears it.
std::string config_directory;
bool has_config_directory = false;
// True only after HOME was found but none of the four candidates could be used; a missing HOME
// returns before it is set.
bool in_memory_only = false;

// The fallbacks lie in places other users may write to (the current directory, /tmp): one is
// used only when it is this user's own private directory, checked before anything is written
// into it, so a planted directory or link never receives the player's files.
bool usable_fallback(const std::string& candidate) {
  // The result is ignored: the trailing slash makes every component get created, an existing
  // directory is fine, and the lstat check that follows decides whether the result is a private
  // directory.
  quor_recursive_mkdir((candidate + "/").c_str(), 0700, nullptr);
  if (!is_private_directory(candidate.c_str())) {
    if (debug_level > 0)
      debug_log("Warning in quor_client_set_up_config_directory(), not using '%s': it is not a directory of this "
                "user alone (mode 0700, owned by the user, not a symbolic link).\n",
                candidate.c_str());
    return false;
  }
  // Only a private directory gets the write test, which creates and removes a file inside it.
  return quor_client_check_config_directory(candidate.c_str());
}

}  // namespace

bool quor_client_check_config_directory(const char* path) {
  text_buffer line;
  line.append("Checking config directory: ");
  line.append(path);
  bool ok = quor_create_and_check_writeable_directory(path, 0700, nullptr);
  if (!ok) line.append(" [FAIL]");
  debug_log_message(line.contents(), LOG_TRACE);
  return ok;
}

int quor_client_set_up_config_directory(const char* base_name) {
  if (!base_name) return 0;
  // A second set-up is logged as an error but still goes ahead and may replace the directory.
  if (has_config_directory) {
    debug_log_message(
        "Error in quor_client_set_up_config_directory(), attempt to change config directory path after initial "
        "configuration.",
        LOG_ERROR);
    text_buffer line;
    line.append("Old path '");
    line.append(config_directory.c_str());
    line.append("', new base name '");
    line.append(base_name);
    line.append("'");
    debug_log_message(line.contents(), LOG_TRACE);
  }
  // Reset first, so that returning early for a missing HOME never reports memory-only mode.
  in_memory_only = false;
  const char* home = getenv("HOME");
  if (!home) {
    debug_log_message(
        "Error in quor_client_set_up_config_directory(), unable to fetch home directory - please set HOME "
        "environment variable and restart.",
        LOG_ERROR);
    return 0;
  }
  // Tried in this order. For base name "quor": HOME/.quor, then .quor in the current directory,
  // then the temporary directory plus "quor" (its default "/tmp/" already ends in a slash), then
  // quor in the current directory.
  const std::string candidates[4] = {
      std::string(home) + "/." + base_name,
      std::string(".") + base_name,
      std::string(debug_log_tmp_directory()) + base_name,
      std::string(base_name),
  };
  for (int i = 0; i < 4; i++) {
    const std::string& candidate = candidates[i];
    // Only the home candidate is used as it is; each fallback must first prove to be this user's
    // private directory.
    bool usable = i == 0 ? quor_client_check_config_directory(candidate.c_str()) : usable_fallback(candidate);
    if (!usable) continue;
    config_directory = candidate;
    has_config_directory = true;
    text_buffer line;
    line.append("quor_client_set_up_config_directory() - got final config directory '");
    line.append(candidate.c_str());
    line.append("'");
    debug_log_message(line.contents(), LOG_TRACE);
    if (i > 0) {
      if (debug_level > 0)
        debug_log("Warning in quor_client_set_up_config_directory(), '%s' is not usable; settings are kept in '%s'.\n",
                  candidates[0].c_str(), candidate.c_str());
      player_notice(("Your home directory cannot hold the settings; they are kept in '" + candidate + "'.").c_str());
    }
    return 1;
  }
  // All four failed, so from here on quor_client_get_config_directory returns null.
  has_config_directory = false;
  config_directory.clear();
  in_memory_only = true;
  // Any nonzero category without the trace bit is logged from debug level 1 up.
  debug_log_message("quor_client_set_up_config_directory() - Giving up.  Cannot create config directory.", 0x010);
  player_notice("No private directory for the settings could be made: they are kept in memory only and will not be "
                "saved.");
  return 0;
}

const char* quor_client_get_config_directory() {
  return has_config_directory ? config_directory.c_str() : nullptr;
}

bool quor_client_settings_in_memory_only() { return in_memory_only; }
