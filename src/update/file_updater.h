// One update run: brings a destination directory in step with the server's file list, keeping a
// manifest of what it installed and leaving alone the names of an exclude list. Runs on the
// calling thread; every message goes to the owner's callback.
#pragma once

#include <cstdarg>
#include <ctime>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "update/file_list_line.h"
#include "update/quor_http_downloader.h"
#include "update/remote_file_list.h"
#include "update/zel_file_manifest.h"

class file_updater {
 public:
  typedef void (*message_callback)(void* user, const char* text);
  typedef void (*file_progress_callback)(void* user, long long received, long long expected);
  typedef void (*overall_progress_callback)(void* user, double done, double total);
  typedef time_t (*clock_function)();
  // True when the run should end after the file in hand (the program is closing).
  typedef bool (*stop_check)(void* user);

  enum result {
    completed = 0,  // also when single files failed: they are tried again next run
    no_temporary_file = 1,
    no_destination = 2,
    no_manifest_path = 3,
    list_unavailable = 4,
    not_writable = 5,
    manifest_unsaved = 6,  // the run stopped; the old manifest file is as it was
  };

  file_updater() = default;
  file_updater(const file_updater&) = delete;
  file_updater& operator=(const file_updater&) = delete;

  // 1 when the directory exists or could be made (mode 0700) and is writable.
  int set_destination_path(const char* path);
  // Makes the parent directories, then creates (truncating) the file: 1 when that worked.
  int set_temporary_file(const char* path);
  // 0 when the file cannot be read or holds a malformed line; what was read before is kept.
  // Records whose files are gone are dropped.
  int load_manifest(const char* path);
  // 0 when the file cannot be read (a missing one included).
  int load_exclude_list(const char* path);
  int update_from_server(const char* host, const char* root, const char* list_name);

  void set_server_port(int port) { server_port = port; }
  // Names in the destination that no run ever writes: a file, or a folder with all below it
  // (the owner's own files there). Entries naming them are refused.
  void set_reserved_names(const std::vector<std::string>& names) { reserved = names; }
  // The limits of every transfer and of reading the list; tests give short ones.
  void set_download_limits(const download_time_limits& limits) { download_limits = limits; }
  void set_list_limits(const file_list_inflate_limits& limits) { list_limits = limits; }
  void set_verbose(int on) { verbose = on; }
  void set_message_callback(message_callback callback) { message_fn = callback; }
  void set_file_progress_callback(file_progress_callback callback) { file_progress_fn = callback; }
  void set_overall_progress_callback(overall_progress_callback callback) { overall_progress_fn = callback; }
  void set_user_data(void* user) { user_data = user; }
  void set_stop_check(stop_check check) { stop_fn = check; }
  // Asked by every transfer between its blocks and short waits: true abandons the file in hand
  // (it fails, and is fetched again by a later run), so a closing program never waits on a server.
  void set_transfer_stop_check(std::function<bool()> check) { transfer_stop = std::move(check); }
  // Test seam: the clock of the manifest's autosave (seconds).
  void set_clock(clock_function clock) { now = clock; }

  int get_files_updated() const { return files_updated; }
  int get_files_to_update() const { return files_to_update; }
  int get_files_skipped() const { return skipped; }
  int get_downloads_failed() const { return downloads_failed; }
  int get_other_failures() const { return other_failures; }
  const zel_file_manifest& get_manifest() const { return manifest; }

 private:
  int install(const char* host, const char* root, const std::vector<const file_list_record*>& wanted);
  bool install_one(const char* host, const char* root, const file_list_record& record);
  // Makes the directories of a name's path one at a time, never through a link that leads out.
  bool prepare_directories(const std::string& name);
  bool is_reserved(const std::string& name) const;
  // The directory a target goes into leads into a reserved folder (through a link).
  bool leads_into_reserved(const std::string& directory) const;
  void discard_temporary();
  bool save_manifest();
  void report_overall_progress();
  void send_message(const char* format, va_list arguments) __attribute__((format(printf, 2, 0)));
  void message(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void verbose_message(const char* format, ...) __attribute__((format(printf, 2, 3)));
  static void on_download_progress(void* self, long long received, long long expected);

  zel_file_manifest manifest;
  std::set<std::string> excluded;
  std::string manifest_path;
  std::string temporary_path;
  std::string destination;
  bool have_destination = false;
  int server_port = 80;
  std::vector<std::string> reserved;
  download_time_limits download_limits;
  file_list_inflate_limits list_limits;

  int verbose = 0;
  message_callback message_fn = nullptr;
  file_progress_callback file_progress_fn = nullptr;
  overall_progress_callback overall_progress_fn = nullptr;
  void* user_data = nullptr;
  clock_function now = nullptr;
  stop_check stop_fn = nullptr;
  std::function<bool()> transfer_stop;

  bool dirty = false;
  bool save_failed = false;
  time_t last_save = 0;

  int records_loaded = 0;
  int records_kept = 0;
  int remote_records = 0;
  int skipped = 0;
  int files_to_update = 0;
  int files_updated = 0;
  int downloads_failed = 0;
  int other_failures = 0;
  double bytes_to_fetch = 0;
  double bytes_fetched = 0;
  double bytes_installed = 0;
  double bytes_in_progress = 0;
};
