/*
 * Runs the soundpack update on a background thread. start_soundpack_updater_for_client builds the
 * settings from the configuration directory and the download server, and start_soundpack_updater
 * hands soundpack_updater_loop to the owner. The loop pauses, calls soundpack_update_attempt, then
 * waits the success or the failure interval. Each attempt creates CONFIG/soundpack/ and takes
 * download.lck, so a second process backs off. It then calls run_update, which drives one
 * file_updater with the manifest, the exclude list and the reserved names, and releases the lock
 * after either outcome. A run_context on run_update's stack is the updater's user data, so the
 * callbacks share the stop and the last progress second.
 */
#include "update/soundpack_updater.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>

#include "audio/soundpack_paths.h"
#include "update/download_server_address.h"
#include "update/file_updater.h"
#include "util/debug_log.h"
#include "util/background_threads.h"
#include "util/file_utils.h"
#include "util/threads.h"

namespace {

const char* const remote_list_name = "file_manifest_audio.txt.gz";
const char* const lock_name = "download.lck";
const char* const manifest_name = "update_manifest.lst";
const char* const exclude_name = "update_exclude.lst";
// Holds the temporary download file; being reserved keeps any list entry from landing on it.
const char* const temporary_folder = "tmp";

// What the run's callbacks share: the second of the last progress line, and the owner's stop.
struct run_context {
  time_t last_second;
  const stop_signal* stop;
};

// Without a stop (soundpack_update_attempt called with none) the updater is never asked to stop.
bool stop_requested(void* user) {
  const stop_signal* stop = static_cast<run_context*>(user)->stop;
  return stop && stop->requested();
}

void log_message(void*, const char* text) {
  if (debug_level > 2) debug_log("%s\n", text);
}

// At most one progress line per calendar second.
void log_progress(void* user, double done, double total) {
  time_t& last_second = static_cast<run_context*>(user)->last_second;
  time_t second = time(nullptr);
  // Two calls that read the same time() value print one line; the second is dropped.
  if (last_second == second) return;
  last_second = second;
  // A zero or negative total would divide by zero; as 1 the line shows done * 100.
  if (total <= 0) total = 1;
  if (debug_level > 2) debug_log("Soundpack %5.1f%% complete.\n", done * 100 / total);
}

// The built-in placeholder host: a reserved name that never resolves, so not even asked for.
bool is_placeholder_host(const std::string& host) {
  // "files.invalid" ends in the 8-byte suffix and is refused, while "invalid" alone is shorter
  // than the suffix and passes.
  const char* suffix = ".invalid";
  size_t length = strlen(suffix);
  return host.size() >= length && host.compare(host.size() - length, length, suffix) == 0;
}

bool run_update(const soundpack_updater_settings& settings, const std::string& directory, const stop_signal* stop) {
  // The refusal counts as a failed run, so the loop waits failure_wait_ms before the next try.
  if (is_placeholder_host(settings.host)) {
    if (debug_level > 2)
      debug_log("No download server for the soundpack ('%s'); VANDREL_DOWNLOAD_SERVER names one.\n",
                settings.host.c_str());
    return false;
  }
  file_updater updater;
  updater.set_verbose(0);
  updater.set_message_callback(log_message);
  // The clock is read once before the run: no progress line in the run's first second.
  run_context context = {time(nullptr), stop};
  updater.set_user_data(&context);
  updater.set_server_port(settings.port);
  // Every early return here still reaches the caller's unlock_file.
  if (!updater.set_destination_path(directory.c_str())) {
    if (debug_level > 2)
      debug_log("Unable to access destination directory '%s', aborting update.\n", directory.c_str());
    return false;
  }
  // The client's own names in the folder: no list entry may replace them.
  updater.set_reserved_names({soundpack_custom_folder, exclude_name, lock_name, manifest_name, temporary_folder});
  updater.set_download_limits(settings.download_limits);
  std::string temporary = directory + temporary_folder + "/update.tmp";
  if (!updater.set_temporary_file(temporary.c_str())) {
    if (debug_level > 2)
      debug_log("Unable to access temporary download file '%s', aborting update.\n", temporary.c_str());
    return false;
  }
  std::string manifest = directory + manifest_name;
  // A missing or unreadable manifest only starts an empty one; the update goes on, at worst
  // fetching files it already has.
  if (!updater.load_manifest(manifest.c_str()) && debug_level > 2)
    debug_log("Error loading manifest file '%s', creating new.\n", manifest.c_str());
  updater.load_exclude_list((directory + exclude_name).c_str());

  updater.set_overall_progress_callback(log_progress);
  updater.set_stop_check(stop_requested);
  // The lambda dereferences stop, so it is installed only when one was given.
  if (stop) updater.set_transfer_stop_check([stop]() { return stop->requested(); });
  int result;
  {
    // What the download server's list and files make the run log shares the game server's budget.
    server_data_log_scope from_server;
    result = updater.update_from_server(settings.host.c_str(), download_root_path, remote_list_name);
  }
  // Any result but completed counts as failure, a stopped run included.
  if (result != file_updater::completed) return false;
  if (updater.get_files_to_update() > 0 && debug_level > 2)
    debug_log("%d/%d files successfully updated.\n", updater.get_files_updated(), updater.get_files_to_update());
  return true;
}

}  // namespace

soundpack_attempt soundpack_update_attempt(const soundpack_updater_settings& settings, const stop_signal* stop) {
  // The trailing slash lets the names below be appended directly.
  std::string directory = settings.config_directory + "/soundpack/";
  if (!quor_create_and_check_writeable_directory(directory.c_str(), 0700, nullptr)) {
    if (debug_level > 0) debug_log("Unable to create soundpack directory '%s'.\n", directory.c_str());
    return soundpack_attempt::failed;
  }
  std::string lock_path = directory + lock_name;
  int lock = lock_file(lock_path.c_str());
  if (lock < 0) {
    int error = errno;
    // These codes mean another holder has the lock; already_running is not a success, so the loop
    // waits failure_wait_ms.
    if (error == EWOULDBLOCK || error == EAGAIN || error == EACCES) {
      if (debug_level > 1) debug_log("Soundpack update already in progress, doing nothing.\n");
      return soundpack_attempt::already_running;
    }
    // A link or something other than a file planted at the lock's name is never written through.
    if (debug_level > 0)
      debug_log("Unable to lock '%s' (%s), no soundpack update.\n", lock_path.c_str(),
                error == ELOOP || error == EINVAL ? "not a regular file" : strerror(error));
    return soundpack_attempt::failed;
  }
  // The lock is held for the whole run and released whatever it returns.
  bool succeeded = run_update(settings, directory, stop);
  if (succeeded) {
    if (debug_level > 2) debug_log("Soundpack update success, sleeping six hours.\n");
  } else if (debug_level > 0) {
    debug_log("Soundpack update failed?  Trying again in ten minutes.\n");
  }
  unlock_file(lock);
  return succeeded ? soundpack_attempt::succeeded : soundpack_attempt::failed;
}

void soundpack_updater_loop(const soundpack_updater_settings& settings, const stop_signal& stop) {
  // A negative attempts count loops until the stop; the pause comes before every attempt, the
  // first included.
  for (int attempt = 0; settings.attempts < 0 || attempt < settings.attempts; attempt++) {
    if (stop.wait_for(std::chrono::milliseconds(settings.pause_ms))) return;
    soundpack_attempt outcome = soundpack_update_attempt(settings, &stop);
    // With attempts = 2, attempt 0 pauses, runs and waits; attempt 1 pauses, runs and breaks
    // without the trailing wait.
    if (settings.attempts >= 0 && attempt + 1 >= settings.attempts) break;
    int wait_ms = outcome == soundpack_attempt::succeeded ? settings.success_wait_ms : settings.failure_wait_ms;
    if (stop.wait_for(std::chrono::milliseconds(wait_ms))) return;
  }
}

bool start_soundpack_updater(background_threads& owner, const soundpack_updater_settings& settings) {
  // The settings are captured by copy, so the thread keeps them after the caller's copy is gone.
  return owner.start("soundpack updater", [settings](const stop_signal& stop) {
    soundpack_updater_loop(settings, stop);
    // Reached also when the loop returned on a stop, so a waiting test is unblocked either way.
    if (settings.finished) settings.finished->unblock();
  });
}

bool start_soundpack_updater_for_client(background_threads& owner) {
  const char* config = quor_client_get_config_directory();
  if (!config) {
    if (debug_level > 1) debug_log("Soundpack updates are off: the settings have no directory on disk.\n");
    return false;
  }
  // Only host and port come from the environment; every other setting keeps its default.
  download_server_address server = download_server_from_environment();
  soundpack_updater_settings settings;
  settings.config_directory = config;
  settings.host = server.host;
  settings.port = server.port;
  return start_soundpack_updater(owner, settings);
}
