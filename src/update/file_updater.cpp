/*
 * Brings a destination folder up to date with a server's file list: update_from_server fetches the
 * list, keeps the entries that are not excluded, refused or repeated and whose size or hash
 * differs from the manifest, and install fetches each into the temporary file and renames it onto
 * its target. Destination, temporary file and manifest must be set first. The manifest records
 * each installed file, is saved at most every ten seconds while files arrive and once at the end,
 * and a failed save ends the run.
 */
#include "update/file_updater.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "update/file_name_check.h"
#include "util/file_utils.h"
#include "util/text_buffer.h"

namespace {

// Names from the server go into messages: unprintable bytes are shown as '?'.
std::string shown(const std::string& name) {
  std::string text = name;
  for (char& c : text)
    if ((unsigned char)c < 32 || (unsigned char)c == 127) c = '?';
  return text;
}

// Empty when there is no slash, and also for "/x", whose parent is then treated as absent.
std::string parent_of(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

time_t system_clock() { return time(nullptr); }

// The first component of a name as a path resolves it: empty and "." components are skipped.
std::string first_component(const std::string& name) {
  // "./a/b" and "//a/b" both give "a"; a name of only slashes and dots gives an empty string.
  size_t start = 0;
  while (start < name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    std::string component = name.substr(start, end - start);
    if (!component.empty() && component != ".") return component;
    start = end + 1;
  }
  return std::string();
}

// The longest name whose manifest line ("%s %10d %s") still fits the line limit, so that the
// manifest written now can be read back.
bool fits_manifest_line(const file_list_record& record) {
  // 12 counts the two spaces and the ten-wide size field; with a 40-byte hash a name may be at
  // most 971 bytes.
  return (long long)record.hash.size() + 12 + (long long)record.name.size() <= file_list_line_limit;
}

}  // namespace

void file_updater::send_message(const char* format, va_list arguments) {
  char text[4096];
  // Longer messages are cut at 4095 characters.
  vsnprintf(text, sizeof text, format, arguments);
  message_fn(user_data, text);
}

void file_updater::message(const char* format, ...) {
  if (!message_fn) return;
  va_list arguments;
  va_start(arguments, format);
  send_message(format, arguments);
  va_end(arguments);
}

void file_updater::verbose_message(const char* format, ...) {
  if (!verbose || !message_fn) return;
  va_list arguments;
  va_start(arguments, format);
  send_message(format, arguments);
  va_end(arguments);
}

int file_updater::set_destination_path(const char* path) {
  // Cleared first, so a failing call leaves no earlier destination usable.
  have_destination = false;
  if (!path) return 0;
  destination = path;
  // A trailing slash would double in every joined path.
  while (destination.size() > 1 && destination.back() == '/') destination.pop_back();
  if (!quor_create_and_check_writeable_directory(destination.c_str(), 0700, nullptr)) return 0;
  have_destination = true;
  return 1;
}

int file_updater::set_temporary_file(const char* path) {
  temporary_path.clear();
  if (!path || !*path) return 0;
  std::string parent = parent_of(path);
  if (!parent.empty() && !quor_recursive_mkdir((parent + "/").c_str(), 0700, nullptr)) return 0;
  // Never through a link planted in place of its folder or under the file's name.
  struct stat info;
  if (!parent.empty() && (lstat(parent.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))) {
    message("Temporary folder '%s' is not a folder (a link?); not writing through it.", parent.c_str());
    return 0;
  }
  // A link at the file's own name is removed; O_NOFOLLOW makes the open fail if one appears again
  // in between, and O_NONBLOCK keeps a FIFO there from blocking. The file is only created and
  // emptied here.
  if (lstat(path, &info) == 0 && S_ISLNK(info.st_mode)) unlink(path);
  int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) return 0;
  close(fd);
  temporary_path = path;
  return 1;
}

int file_updater::load_manifest(const char* path) {
  if (!path) return 0;
  manifest_path = path;
  int loaded = manifest.load_file(path);
  records_loaded = manifest.count();
  verbose_message("Loaded %d entries from current manifest file '%s'.", records_loaded, path);
  // Without a destination, prune gets an empty path; the counts before and after it are kept.
  int removed = manifest.prune(have_destination ? destination : std::string());
  records_kept = manifest.count();
  if (removed > 0) verbose_message("Some files were deleted.  Only %d entries remain.", records_kept);
  return loaded;
}

int file_updater::load_exclude_list(const char* path) {
  FILE* file = nullptr;
  // Like every file of the destination, never read through a planted link.
  if (!path || open_regular_file_for_reading(path, &file, nullptr, link_policy::refuse) != open_result::opened)
    return 0;
  char line[file_list_line_limit + 1];
  int count = 0;
  while (fget_line(file, line, (int)sizeof line) > 0 && count < file_list_record_limit) {
    const char* name = line;
    while (*name == ' ' || *name == '\t') name++;
    if (!*name || *name == '#') continue;
    // Names are matched exactly against list names: leading blanks are stripped, trailing ones
    // stay. Reading stops after file_list_record_limit entries.
    excluded.insert(name);
    count++;
  }
  fclose(file);
  verbose_message("Loaded %d entries from current exclude manifest file '%s'.", count, path);
  return 1;
}

int file_updater::update_from_server(const char* host, const char* root, const char* list_name) {
  if (manifest_path.empty()) {
    message("No manifest filename set.");
    return no_manifest_path;
  }
  if (temporary_path.empty()) {
    message("No temporary download filename set.");
    return no_temporary_file;
  }
  if (!have_destination) {
    message("No destination path set to store downloaded files.");
    return no_destination;
  }
  std::string list_path = std::string(root) + "/" + list_name;
  std::vector<file_list_record> remote;
  int fetched = http_fetch_remote_manifest_data(host, server_port, list_path.c_str(), &remote, file_progress_fn,
                                                user_data, download_limits, list_limits, transfer_stop);
  if (fetched < 0) {
    message("Error fetching update file '%s' from remote server, aborting update.", list_name);
    return list_unavailable;
  }
  remote_records = fetched;
  verbose_message("Retrieved %d records from remote server.", fetched);

  std::vector<const file_list_record*> wanted;
  std::set<std::string> seen;
  // Exclusion is tested before the refusals, so an excluded name is only skipped; a refused entry
  // never enters seen, so a later valid duplicate of it is still taken.
  for (const file_list_record& record : remote) {
    if (excluded.count(record.name)) {
      message("Skipping file '%s'.", shown(record.name).c_str());
      skipped++;
      continue;
    }
    const char* refusal = file_name_refusal(record.name);
    if (!refusal && !fits_manifest_line(record)) refusal = "name too long";
    if (!refusal && is_reserved(record.name)) refusal = "a name the client keeps for itself";
    if (refusal) {
      message("Refusing file '%s' - %s.", shown(record.name).c_str(), refusal);
      other_failures++;
      continue;
    }
    // Only the first entry for a name counts; later ones are ignored.
    if (!seen.insert(record.name).second) {
      message("Ignoring a second entry for file '%s'.", shown(record.name).c_str());
      other_failures++;
      continue;
    }
    // wanted holds pointers into remote, which outlives install; only missing files, or those
    // whose size or hash differs, go in.
    const manifest_record* local = manifest.find(record.name);
    if (!local) {
      verbose_message("File '%s' missing, should update.", record.name.c_str());
    } else if (local->size != record.size || local->hash != record.hash) {
      verbose_message("Expected %8d, %s", record.size, record.hash.c_str());
      verbose_message("Previous %8d, %s - file '%s'", local->size, local->hash.c_str(), record.name.c_str());
    } else {
      continue;
    }
    wanted.push_back(&record);
  }
  files_to_update = (int)wanted.size();
  if (wanted.empty()) {
    verbose_message("Everything appears to be up to date already.");
    return completed;
  }
  if (wanted.size() == 1)
    message("One file to update.");
  else
    message("%d files to update.", (int)wanted.size());
  return install(host, root, wanted);
}

int file_updater::install(const char* host, const char* root, const std::vector<const file_list_record*>& wanted) {
  if (temporary_path.empty()) {
    message("No temporary download filename set.");
    return no_temporary_file;
  }
  // The file is checked again just before use, catching a link planted since setup. A copy is
  // passed because set_temporary_file clears temporary_path before it reads its argument.
  if (!set_temporary_file(std::string(temporary_path).c_str())) {
    message("Temporary file unwriteable.");
    return not_writable;
  }
  if (!have_destination) {
    message("No destination path set to store downloaded files.");
    return no_destination;
  }
  if (!quor_create_and_check_writeable_directory(destination.c_str(), 0700, nullptr)) {
    message("Download base path appears to be unwriteable.");
    return not_writable;
  }
  // now is the wall clock unless it was already set.
  if (!now) now = system_clock;
  bytes_to_fetch = 0;
  for (const file_list_record* record : wanted) bytes_to_fetch += record->size;
  last_save = now();
  dirty = false;
  save_failed = false;

  for (const file_list_record* record : wanted) {
    // Stopping is checked only between files; a file already downloading is not cut off here.
    if (stop_fn && stop_fn(user_data)) {
      message("Update stopped before all files were fetched.");
      break;
    }
    install_one(host, root, *record);
    // A failed save ends the run at once, since further installs could not be recorded.
    if (save_failed) return manifest_unsaved;
  }
  // The last save happens only when a file was installed since the previous one.
  if (dirty) {
    verbose_message("Saving file manifest due to completion.");
    if (!save_manifest()) return manifest_unsaved;
  }
  return completed;
}

bool file_updater::is_reserved(const std::string& name) const {
  // Only the first component is compared, so "./sounds/x" matches a reserved "sounds".
  std::string first = first_component(name);
  for (const std::string& r : reserved)
    if (first == r) return true;
  return false;
}

// Each reserved folder that exists is resolved, and the directory is refused when it lies at or
// under one of them.
bool file_updater::leads_into_reserved(const std::string& directory) const {
  for (const std::string& r : reserved) {
    std::string folder = file_list_target_path(destination, r);
    struct stat info;
    if (stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && directory_stays_inside(folder, directory))
      return true;
  }
  return false;
}

void file_updater::discard_temporary() {
  if (unlink(temporary_path.c_str()) != 0 && errno != ENOENT)
    message("Unable to remove the temporary file '%s'.", temporary_path.c_str());
}

bool file_updater::prepare_directories(const std::string& name) {
  std::string path = destination;
  bool followed_link = false;
  size_t start = 0;
  // Only components before the last slash are directories; for "a/b/c.wav" this makes "a" and then
  // "a/b".
  for (size_t slash = name.find('/'); slash != std::string::npos; slash = name.find('/', start)) {
    std::string component = name.substr(start, slash - start);
    start = slash + 1;
    if (component.empty() || component == ".") continue;
    path = file_list_target_path(path, component);
    struct stat info;
    if (lstat(path.c_str(), &info) != 0) {
      // EEXIST is accepted in case the folder appeared between lstat and mkdir.
      if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
      continue;
    }
    // A link is followed only when it stays inside the destination.
    bool link = S_ISLNK(info.st_mode);
    if (link && !directory_stays_inside(destination, path)) {
      message("Refusing file '%s' - its directory leads out of the destination.", shown(name).c_str());
      return false;
    }
    // stat follows the link, which must end at a directory.
    if (stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
    followed_link = followed_link || link;
  }
  // Only a followed link needs this test; without one, is_reserved on the first component already
  // covers the name.
  if (followed_link && leads_into_reserved(path)) {
    message("Refusing file '%s' - its directory leads into a folder the client keeps for itself.",
            shown(name).c_str());
    return false;
  }
  return true;
}

bool file_updater::install_one(const char* host, const char* root, const file_list_record& record) {
  std::string target = file_list_target_path(destination, record.name);
  verbose_message("Updating file '%s'.", record.name.c_str());
  if (!prepare_directories(record.name)) {
    message("Unable to update file '%s' - cannot create directory.", record.name.c_str());
    other_failures++;
    return false;
  }

  std::string url = root;
  if (record.name[0] != '/') url += "/";
  url += record.name;
  bool downloaded = false;
  bool too_long = false;
  {
    quor_http_downloader downloader;
    downloader.set_progress_callback(&file_updater::on_download_progress, this);
    downloader.set_time_limits(download_limits);
    downloader.set_stop_check(transfer_stop);
    // The listed size is all a file may be: an endless body stops at the first byte past it.
    downloader.set_body_limit(record.size);
    if (downloader.set_connection(host, server_port, 0)) {
      verbose_message("Starting download of file '%s'.", url.c_str());
      downloaded = downloader.download(host, url.c_str(), temporary_path.c_str()) == 1;
      too_long = downloader.passed_body_limit();
    }
  }
  // Counted as fetched even when the download failed, so overall progress still moves toward
  // bytes_to_fetch.
  bytes_fetched += record.size;
  bytes_in_progress = 0;
  verbose_message("Received %10.0f / %10.0f bytes.", bytes_fetched, bytes_to_fetch);

  if (!downloaded) {
    if (too_long)
      message("Unable to update file '%s' - the server sends more than the %d bytes listed.", record.name.c_str(),
              record.size);
    else
      message("Unable to update file '%s' - download failed.", record.name.c_str());
    discard_temporary();
    downloads_failed++;
    return false;
  }
  struct stat info;
  long long size = stat(temporary_path.c_str(), &info) == 0 ? (long long)info.st_size : -1;
  if (size != record.size) {
    // A body of another length is not the listed file, whatever the server says.
    message("Unable to update file '%s' - received %lld bytes, the list says %d.", record.name.c_str(), size,
            record.size);
    discard_temporary();
    downloads_failed++;
    return false;
  }
  // Any failure other than a missing old file stops here and leaves the old version in place.
  if (unlink(target.c_str()) != 0 && errno != ENOENT) {
    message("Unable to update file '%s' - cannot remove old version.", record.name.c_str());
    discard_temporary();
    other_failures++;
    return false;
  }
  if (rename(temporary_path.c_str(), target.c_str()) != 0) {
    message("Unable to update file '%s' - cannot write new version.", record.name.c_str());
    discard_temporary();
    other_failures++;
    return false;
  }
  // The manifest changes only after the new file is in place under its name.
  manifest.set(record.name, record.hash, record.size);
  bytes_installed += record.size;
  files_updated++;
  dirty = true;
  report_overall_progress();
  return true;
}

bool file_updater::save_manifest() {
  if (manifest.save_file(manifest_path.c_str())) {
    dirty = false;
    last_save = now();
    return true;
  }
  // The old manifest file is untouched; the files installed since are downloaded again next run.
  message("Error - unable to save manifest file.  Bailing out.");
  // save_failed stops both the install loop and further periodic saves.
  save_failed = true;
  return false;
}

void file_updater::report_overall_progress() {
  if (save_failed) return;
  // now() counts in seconds: with a last save at 100 and a file installed at 111, the manifest is
  // saved.
  if (dirty && now() - last_save > 10) {
    verbose_message("Saving file manifest.");
    if (!save_manifest()) return;
  }
  // While clean, last_save follows the clock, so the ten seconds count from the last point the
  // manifest was clean.
  if (!dirty) last_save = now();
  if (overall_progress_fn) overall_progress_fn(user_data, bytes_fetched + bytes_in_progress, bytes_to_fetch);
}

void file_updater::on_download_progress(void* self, long long received, long long expected) {
  file_updater* updater = static_cast<file_updater*>(self);
  if (updater->file_progress_fn) updater->file_progress_fn(updater->user_data, received, expected);
  // A finished file's bytes are added to bytes_fetched by install_one, so the running count is
  // zeroed here rather than counted twice.
  if (received == expected) {
    updater->bytes_in_progress = 0;
    return;
  }
  updater->bytes_in_progress = (double)received;
  updater->report_overall_progress();
}
