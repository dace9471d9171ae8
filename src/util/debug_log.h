// The process-wide debug log (standard output plus a lazily opened file)
// and the client's configuration directory.
#pragma once

#include <atomic>
#include <cstdint>

// Set on the main thread (the "//debug" command, tests), read by every thread that logs (the
// updater thread among them): a relaxed atomic, since a line that sees the old level a moment
// longer is harmless. Reads and writes look like a plain int's.
class debug_level_value {
 public:
  constexpr explicit debug_level_value(int initial) : level(initial) {}
  debug_level_value(const debug_level_value&) = delete;
  debug_level_value& operator=(const debug_level_value&) = delete;
  operator int() const { return level.load(std::memory_order_relaxed); }
  debug_level_value& operator=(int value) {
    level.store(value, std::memory_order_relaxed);
    return *this;
  }

 private:
  std::atomic<int> level;
};

// 0 silent, 1 serious failures, 2 warnings and life-cycle, 3 everything.
extern debug_level_value debug_level;

// Category bits for debug_log_message; only the trace bit changes the gate.
enum : int {
  LOG_RESOURCE = 0x001,
  LOG_WARNING = 0x002,
  LOG_ERROR = 0x004,
  LOG_CONNECTION = 0x080,
  LOG_TRACE = 0x100,
};

void debug_log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void debug_log_message(const char* text, int categories);
// For output the user asked for (a trace of the game text): never held back by the budget below.
void debug_log_requested(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Game text (received lines, tag payloads) reaches the log only when a test or a maintainer
// tracing a session asks for it with VANDREL_TRACE_MAIN_TEXT.
bool game_text_tracing();

// While one of these lives on a thread, what that thread logs was caused by data from the game
// server. Those lines share one budget (server_log_burst bytes, refilled at server_log_rate bytes
// per second); lines over it are left out and counted, and a note with the count comes before
// the next line of the client's own, or with a line let through at most every ten seconds.
class server_data_log_scope {
 public:
  server_data_log_scope();
  ~server_data_log_scope();
  server_data_log_scope(const server_data_log_scope&) = delete;
  server_data_log_scope& operator=(const server_data_log_scope&) = delete;
};
enum : int { server_log_burst = 64 * 1024, server_log_rate = 2 * 1024 };

void quor_client_set_autoopen_debug_logfile_name(const char* name);
void quor_client_set_debug_logfile_name(const char* path);
void quor_client_try_open_debug_logfile();
void quor_client_debug_logfile_close();
bool quor_client_debug_logfile_is_open();
const char* quor_client_get_debug_logfile_name();
bool quor_client_debug_logfile_failed();

int quor_client_set_up_config_directory(const char* base_name);
const char* quor_client_get_config_directory();
bool quor_client_check_config_directory(const char* path);
// True after a set-up that found HOME but no directory it could trust: the client then runs
// with its settings in memory only.
bool quor_client_settings_in_memory_only();

// Test seam: every formatted log text is also handed to this observer.
typedef void (*debug_log_observer)(const char* text, void* context);
void debug_log_set_observer(debug_log_observer observer, void* context);
// Test seam: where "the directory under /tmp" lives (default "/tmp/"), for the log file and the
// last fallback of the configuration directory.
void debug_log_set_tmp_directory(const char* directory);
const char* debug_log_tmp_directory();
// Test seam: the clock of the server-data budget in milliseconds (null: the steady clock). Also
// refills the budget.
void debug_log_set_clock(int64_t (*now_ms)());
