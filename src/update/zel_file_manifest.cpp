/*
 * Keeps the records of installed files. set() puts a new record at the list head and in the name
 * index, find() looks a name up through the index, and clear() empties the index before freeing
 * each node. load_stream feeds 16 KiB blocks to a file_list_line_splitter whose callback,
 * take_line, parses each line into set(). A malformed line or a crossed record or text limit sets
 * load_state.failed, which stops the reading. prune unlinks refused or vanished names from both
 * list and index, and save_file writes through an atomic_file that replaces the target only on
 * commit.
 */
#include "update/zel_file_manifest.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "config/atomic_file.h"
#include "update/file_list_line.h"
#include "update/file_list_line_splitter.h"
#include "update/file_name_check.h"
#include "util/debug_log.h"
#include "util/file_utils.h"
#include "util/strings.h"

namespace {

// Records are stored but searched by C string, so both hashes run string_hash over the name and a
// record and its key meet in one bucket.
int record_hash(const void* item) { return (int)string_hash(static_cast<const manifest_record*>(item)->name.c_str()); }
int key_hash(const void* key) { return (int)string_hash(static_cast<const char*>(key)); }
bool key_equal(const void* item, const void* key) {
  return static_cast<const manifest_record*>(item)->name == static_cast<const char*>(key);
}

const char* const header =
    "# This is an automatically generated file - do not modify\n"
    "# It contains a list of the files currently managed by the\n"
    "# updater.  Changing or deleting it may cause your next\n"
    "# update to download far more things than it needs.\n"
    "\n";

struct load_state {
  zel_file_manifest* manifest;
  long long text_bytes;
  bool failed;
};

bool take_line(void* user, const char* line, int length) {
  load_state* state = static_cast<load_state*>(user);
  // A manifest edited on another system may end its lines with a carriage return.
  if (length > 0 && length <= file_list_line_limit && line[length - 1] == '\r') length--;
  file_list_record record;
  file_list_line_result result = parse_file_list_line(line, length, &record);
  if (result == file_list_line_result::no_record) return true;
  if (result != file_list_line_result::record) {
    log_file_list_syntax_error("file manifest", result, line, length);
    state->failed = true;
    return false;
  }
  // The bytes are added before the check, so the record that crosses the text limit fails the
  // load. A duplicate name still adds its bytes although set() then replaces rather than adds.
  state->text_bytes += (long long)(record.name.size() + record.hash.size());
  // The count is taken before set(), so at most file_list_record_limit records load; the next new
  // line fails.
  if (state->manifest->count() >= file_list_record_limit || state->text_bytes > file_list_text_limit) {
    if (debug_level > 0)
      debug_log("Error in zel_file_manifest::load_file(), more than %d records or %lld bytes, the rest is ignored.\n",
                file_list_record_limit, file_list_text_limit);
    state->failed = true;
    return false;
  }
  // A repeated name updates the earlier record's hash and size, so the last line wins.
  state->manifest->set(record.name, record.hash, record.size);
  return true;
}

}  // namespace

std::string file_list_target_path(const std::string& destination, const std::string& name) {
  if (destination.empty()) return name;
  return destination + "/" + name;
}

zel_file_manifest::zel_file_manifest() : index(record_hash, key_hash, key_equal) {}

zel_file_manifest::~zel_file_manifest() { clear(); }

// The index is emptied first, so it never holds a freed record.
void zel_file_manifest::clear() {
  index.clear();
  while (head) {
    manifest_record* next = head->next;
    delete head;
    head = next;
  }
  records = 0;
}

manifest_record* zel_file_manifest::find(const std::string& name) const {
  return static_cast<manifest_record*>(index.find(name.c_str()));
}

// A new name goes to the head, so the list runs newest first; an existing name keeps its place.
void zel_file_manifest::set(const std::string& name, const std::string& hash, int size) {
  manifest_record* record = find(name);
  if (!record) {
    record = new manifest_record;
    record->name = name;
    record->next = head;
    head = record;
    index.add(record);
    records++;
  }
  record->hash = hash;
  record->size = size;
}

int zel_file_manifest::load_file(const char* path) {
  FILE* file = nullptr;
  int error = 0;
  // Never read through a link planted under its name.
  open_result opened = open_regular_file_for_reading(path, &file, &error, link_policy::refuse);
  // An absent file returns 0 without a log line; the caller decides whether that matters.
  if (opened != open_result::opened) {
    if (opened != open_result::absent && debug_level > 1)
      debug_log("Warning in zel_file_manifest::load_file(), unable to read '%s': %s.\n", path,
                opened == open_result::not_regular ? "not a regular file" : strerror(error));
    return 0;
  }
  int loaded = load_stream(file);
  fclose(file);
  if (!loaded && debug_level > 2) debug_log("zel_file_manifest::load_file() - '%s' was not read whole.\n", path);
  return loaded;
}

int zel_file_manifest::load_stream(FILE* file) {
  load_state state = {this, 0, false};
  file_list_line_splitter splitter(take_line, &state);
  char block[16384];
  size_t count;
  while (!state.failed && (count = fread(block, 1, sizeof block, file)) > 0) splitter.feed(block, (int)count);
  bool read_error = ferror(file) != 0;
  // After a failure the splitter is not finished, so nothing more reaches take_line.
  if (!state.failed) splitter.finish();
  if (read_error && debug_level > 1) debug_log("Warning in zel_file_manifest::load_file(), read error.\n");
  // 0 does not undo anything: the records set before the failing line stay.
  return state.failed || read_error ? 0 : 1;
}

int zel_file_manifest::prune(const std::string& destination) {
  int removed = 0;
  // link points at the pointer that refers to the current record (head or a next), so a removal
  // just redirects it without a previous-node variable.
  manifest_record** link = &head;
  while (*link) {
    manifest_record* record = *link;
    struct stat info;
    // A name the updater would refuse was never written by it: drop it rather than look it up.
    if (file_name_refusal(record->name) ||
        lstat(file_list_target_path(destination, record->name).c_str(), &info) != 0) {
      *link = record->next;
      index.remove(record);
      delete record;
      records--;
      removed++;
      continue;
    }
    link = &record->next;
  }
  return removed;
}

int zel_file_manifest::save_file(const char* path) const {
  atomic_file out(path);
  FILE* file = out.file();
  if (!file) {
    if (debug_level > 0) debug_log("Error in zel_file_manifest::save_file() - unable to save file '%s'.\n", path);
    return 0;
  }
  bool written = fputs(header, file) >= 0;
  for (const manifest_record* record = head; record && written; record = record->next) {
    // A hash of 19 bytes or fewer is only logged; the record is still written.
    if (record->hash.size() <= 19 && debug_level > 0)
      debug_log("Error in zel_file_manifest::save_file(), file '%s' had short hash len of %d.\n", record->name.c_str(),
                (int)record->hash.size());
    // The size is padded to ten columns: 512 is written as seven spaces and "512".
    written = fprintf(file, "%s %10d %s\n", record->hash.c_str(), record->size, record->name.c_str()) > 0;
  }
  if (!written) {
    // The target file is left untouched after a failed write.
    out.discard_after_write_error();
    if (debug_level > 0) debug_log("Error in zel_file_manifest::save_file() - unable to save file '%s'.\n", path);
    return 0;
  }
  if (!out.commit()) {
    if (debug_level > 0) debug_log("Error in zel_file_manifest::save_file() - unable to save file '%s'.\n", path);
    return 0;
  }
  return 1;
}
