// The soundpack's background updater: a thread that runs the file updater over
// CONFIG/soundpack now and then until its owner stops it, and talks to no other thread (the
// soundpack finds the new files on disk). A stop ends a wait at once and a transfer at its next
// block or short wait (a connect within its own limit); the file in hand is fetched next time. A lock file keeps two client processes from updating one folder at once.
#pragma once

#include <string>

#include "update/quor_http_downloader.h"

class background_threads;
class stop_signal;
class quor_thread_blocker;

struct soundpack_updater_settings {
  std::string config_directory;  // the soundpack lives in its "soundpack" folder
  std::string host;
  int port = 80;
  int pause_ms = 3000;             // before every attempt
  int failure_wait_ms = 600000;    // after a failed or skipped attempt
  int success_wait_ms = 21600000;  // after a successful one
  download_time_limits download_limits;
  // Test seams: the number of attempts (-1: without end) and a blocker unblocked when they are
  // done.
  int attempts = -1;
  quor_thread_blocker* finished = nullptr;
};

enum class soundpack_attempt { succeeded, failed, already_running };

// One attempt: the directory, the lock, the update and the unlock; a stop (when given) ends it early.
soundpack_attempt soundpack_update_attempt(const soundpack_updater_settings& settings,
                                           const stop_signal* stop = nullptr);

// The thread body: pause, attempt, wait, for the given number of attempts or until the stop.
void soundpack_updater_loop(const soundpack_updater_settings& settings, const stop_signal& stop);

// Starts the thread under the owner, which stops and joins it; false (with the log line) when
// it cannot be created.
bool start_soundpack_updater(background_threads& owner, const soundpack_updater_settings& settings);

// What the client starts at program start: the configuration directory and the download server
// (VANDREL_DOWNLOAD_SERVER or the default).
bool start_soundpack_updater_for_client(background_threads& owner);
