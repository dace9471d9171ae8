/*
 * Sends every log line to standard output, to an optional observer and to a log file opened on
 * first use, all under one recursive lock. The file comes from an explicit path or from an
 * autoopen name joined to the temporary directory. lazy_open tries it once per setting, and
 * open_failed blocks further tries until a name is set again or the file is closed. Lines that
 * debug_log writes inside a server_data_log_scope draw on a shared byte budget, and a note reports
 * the lines it dropped. Text is formatted before the lock is taken.
 */
#include "util/debug_log.h"

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "util/log_file.h"
#include "util/log_rate_limit.h"
#include "util/text_buffer.h"

// Starts at 3, so every message, trace included, shows until the level is changed.
debug_level_value debug_level(3);

namespace {

// The log's objects with a destructor, created at first use and never destroyed: a thread the
// exit does not wait for (an updater caught inside a transfer) may still log while the process's
// static objects are torn down.
struct log_objects {
  // Recursive: the lazy open logs its own result from inside debug_log.
  std::recursive_mutex lock;
  log_file file;
  std::string file_path;
  std::string autoopen_name;
  std::string tmp_directory = "/tmp/";
  log_rate_limit server_budget{server_log_burst, server_log_rate};
};

log_objects& objects() {
  // Allocated on the first call and never deleted, so the log still works during static
  // destruction; the language runs this initialization once, even when the first calls come from
  // several threads at once.
  static log_objects* kept = new log_objects;
  return *kept;
}

bool has_log_file_path = false;
bool has_autoopen_name = false;
bool open_failed = false;
debug_log_observer observer_fn = nullptr;
void* observer_context = nullptr;

// Per thread, so another thread's scope never charges this thread's lines to the budget; nested
// scopes just raise the count.
thread_local int server_scope_depth = 0;
int64_t (*clock_fn)() = nullptr;
const int64_t note_interval_ms = 10000;
// These two space out the dropped-lines note while server lines keep arriving.
bool note_written = false;
int64_t last_note_ms = 0;

int64_t now_ms() {
  if (clock_fn) return clock_fn();
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Once opened this way, an autoopen name counts as an explicit path, and
// quor_client_get_debug_logfile_name reports it.
bool open_by_path(const std::string& path) {
  objects().file_path = path;
  has_log_file_path = true;
  quor_client_try_open_debug_logfile();
  return !open_failed;
}

// With neither a path nor an autoopen name set, nothing is tried and open_failed stays false, so
// each later line checks again.
void lazy_open() {
  if (objects().file.is_open() || open_failed) return;
  if (has_log_file_path)
    quor_client_try_open_debug_logfile();
  else if (has_autoopen_name)
    open_by_path(objects().tmp_directory + objects().autoopen_name);
}

// Caller holds objects().lock.
void emit(const char* text, size_t length) {
  // Standard output comes first and is flushed for each line, so the text appears even when no
  // file ever opens.
  fwrite(text, 1, length, stdout);
  fflush(stdout);
  if (observer_fn) observer_fn(text, observer_context);
  lazy_open();
  objects().file.write(text, length);
}

// Formats into `small`, or into `large` when it does not fit; returns the text.
const char* format_text(char (&small)[1024], std::string& large, size_t* length, const char* format, va_list args) {
  va_list copy;
  // The first vsnprintf may use up args, so a copy is kept for the second pass into the larger
  // buffer.
  va_copy(copy, args);
  int needed = vsnprintf(small, sizeof small, format, args);
  const char* text = small;
  if (needed < 0) {
    small[0] = 0;
    needed = 0;
  } else if ((size_t)needed >= sizeof small) {
    large.resize((size_t)needed + 1);
    vsnprintf(&large[0], large.size(), format, copy);
    text = large.c_str();
  }
  va_end(copy);
  *length = (size_t)needed;
  return text;
}

void write_line(const char* text, size_t length, bool budgeted) {
  std::lock_guard<std::recursive_mutex> guard(objects().lock);
  // Only debug_log inside a scope is budgeted; debug_log_requested gets through even inside one.
  bool from_server = budgeted && server_scope_depth > 0;
  int64_t now = now_ms();
  // Over budget, the line is left out; the note below reports how many lines and bytes the budget
  // has counted as dropped.
  if (from_server && !objects().server_budget.take((int64_t)length, now)) return;
  // During a flood the note comes every so often rather than before every line let through;
  // a line of the client's own always gets it first.
  bool note_due = !from_server || !note_written || now - last_note_ms >= note_interval_ms;
  // The counts are cleared once reported, so each dropped line appears in one note only.
  if (objects().server_budget.dropped_lines() > 0 && note_due) {
    note_written = true;
    last_note_ms = now;
    char note[200];
    int n = snprintf(note, sizeof note,
                     "debug_log() - %lld lines (%lld bytes) caused by server data were left out: over %d bytes "
                     "per second.\n",
                     (long long)objects().server_budget.dropped_lines(),
                     (long long)objects().server_budget.dropped_bytes(), (int)server_log_rate);
    objects().server_budget.clear_dropped();
    if (n > 0) {
      // A note written ahead of a server line is charged to the budget too, so the notes cannot
      // flood the log themselves.
      if (from_server) objects().server_budget.charge(n);
      emit(note, (size_t)n);
    }
  }
  emit(text, length);
}

}  // namespace

// The scope only counts depth; the budget is checked line by line in write_line.
server_data_log_scope::server_data_log_scope() { server_scope_depth++; }

server_data_log_scope::~server_data_log_scope() { server_scope_depth--; }

namespace {

void log_formatted(bool budgeted, const char* format, va_list args) {
  char small[1024];
  std::string large;
  size_t length;
  const char* text = format_text(small, large, &length, format, args);
  write_line(text, length, budgeted);
}

}  // namespace

void debug_log(const char* format, ...) {
  va_list args;
  va_start(args, format);
  log_formatted(true, format, args);
  va_end(args);
}

void debug_log_requested(const char* format, ...) {
  va_list args;
  va_start(args, format);
  log_formatted(false, format, args);
  va_end(args);
}

bool game_text_tracing() {
  // The environment is read once, on the first call; later changes to it have no effect.
  static const bool wanted = getenv("VANDREL_TRACE_MAIN_TEXT") != nullptr;
  return wanted;
}

void debug_log_message(const char* text, int categories) {
  if (categories == 0) return;
  // Example: LOG_ERROR | LOG_CONNECTION shows from level 1 up, while anything with LOG_TRACE needs
  // level 3. Category 0 is never logged.
  int needed = (categories & LOG_TRACE) ? 3 : 1;
  if (debug_level < needed) return;
  // Passed through "%s", so percent signs in the text are not read as format directives. It goes
  // through debug_log, so inside a server scope it counts against the budget.
  debug_log("%s\n", text ? text : "(null)");
}

void quor_client_set_autoopen_debug_logfile_name(const char* name) {
  std::lock_guard<std::recursive_mutex> guard(objects().lock);
  if (objects().file.is_open()) {
    debug_log_message("Error in quor_client_set_autoopen_debug_logfile_name(), logfile already open.", LOG_ERROR);
    return;
  }
  // Picking an autoopen name drops any explicit path and clears a past failure, so the next line
  // tries the open.
  has_log_file_path = false;
  objects().file_path.clear();
  open_failed = false;
  has_autoopen_name = name != nullptr;
  objects().autoopen_name = name ? name : "";
}

void quor_client_set_debug_logfile_name(const char* path) {
  std::lock_guard<std::recursive_mutex> guard(objects().lock);
  if (objects().file.is_open()) {
    debug_log_message("Error in quor_client_set_debug_logfile_name(), logfile already open.", LOG_ERROR);
    return;
  }
  // Likewise, an explicit path drops any autoopen name and clears a past failure.
  has_autoopen_name = false;
  objects().autoopen_name.clear();
  open_failed = false;
  has_log_file_path = path != nullptr;
  objects().file_path = path ? path : "";
}

void quor_client_try_open_debug_logfile() {
  std::lock_guard<std::recursive_mutex> guard(objects().lock);
  if (objects().file.is_open()) {
    debug_log_message("Error in quor_client_try_open_debug_logfile(), logfile already open.", LOG_ERROR);
    return;
  }
  // With only an autoopen name set, a direct call fails here; lazy_open turns that name into a
  // path first.
  if (!has_log_file_path) {
    open_failed = true;
    return;
  }
  text_buffer line;
  std::string refusal;
  if (objects().file.open(objects().file_path, &refusal)) {
    open_failed = false;
    line.append("quor_client_try_open_debug_logfile() opened logfile '");
  } else {
    // Set before the message below is logged: that message reenters lazy_open, which would
    // otherwise start this open again. On success the file is already open, which stops it the
    // same way.
    open_failed = true;
    // Standard error, since the file cannot say it and standard output may be the log's only copy.
    fprintf(stderr, "Error in quor_client_try_open_debug_logfile(), not using log file '%s': %s.\n",
            objects().file_path.c_str(), refusal.c_str());
    fflush(stderr);
    line.append("quor_client_try_open_debug_logfile() failed to open logfile '");
  }
  line.append(objects().file_path.c_str());
  line.append("'");
  debug_log_message(line.contents(), LOG_TRACE);
  if (objects().file.shared() && debug_level > 1)
    debug_log("quor_client_try_open_debug_logfile() - another client writes to '%s' too; this one marks its lines "
              "there with '%s'.\n",
              objects().file_path.c_str(), objects().file.line_prefix().c_str());
}

void quor_client_debug_logfile_close() {
  std::lock_guard<std::recursive_mutex> guard(objects().lock);
  if (!objects().file.is_open()) {
    debug_log_message("Error in quor_client_debug_logfile_close(), no logfile open.", LOG_ERROR);
    return;
  }
  objects().file.close();
  // Both names and the failure are forgotten, so later lines go to standard output only until a
  // new name is set.
  has_log_file_path = false;
  objects().file_path.clear();
  has_autoopen_name = false;
  objects().autoopen_name.clear();
  open_failed = false;
}

bool quor_client_debug_logfile_is_open() {
  std::lock_guard<std::recursive_mutex> guard(objects().lock);
  return objects().file.is_open();
}

const char* quor_client_get_debug_logfile_name() {
  std::lock_guard<std::recursive_mutex> guard(objects().lock);
  // Opening first turns an autoopen name into the path this reports.
  lazy_open();
  return has_log_file_path ? objects().file_path.c_str() : nullptr;
}

bool quor_client_debug_logfile_failed() {
  std::lock_guard<std::recursive_mutex> guard(objects().lock);
  lazy_open();
  return open_failed;
}

void debug_log_set_observer(debug_log_observer observer, void* context) {
  std::lock_guard<std::recursive_mutex> guard(objects().lock);
  observer_fn = observer;
  observer_context = context;
}

void debug_log_set_tmp_directory(const char* directory) {
  std::lock_guard<std::recursive_mutex> guard(objects().lock);
  // A null directory restores "/tmp/". A replacement should end in a slash, because the log name
  // and the configuration fallback are appended to it directly.
  objects().tmp_directory = directory ? directory : "/tmp/";
}

const char* debug_log_tmp_directory() { return objects().tmp_directory.c_str(); }

void debug_log_set_clock(int64_t (*now)()) {
  std::lock_guard<std::recursive_mutex> guard(objects().lock);
  clock_fn = now;
  // A new clock also brings a full budget, and the next dropped-lines note comes without waiting
  // out the interval.
  objects().server_budget = log_rate_limit(server_log_burst, server_log_rate);
  note_written = false;
}
