/*
 * Keeps the client's settings: one system file with the identity, the selected character's name,
 * voting data, scrollback, known server keys and worlds, plus one file per named character record
 * under char_configs. Loading runs load_system_config_file, read_system_config_file,
 * read_system_config, then load_xml_system_config, where each single_config block becomes a
 * checked record in records; get_or_load reads a character file on demand and moves old-style
 * files to the new folder. A file that opens but cannot be read cleanly is set aside, and if that
 * fails its path is held so no save overwrites it. Saves happen either at once through atomic
 * files or as texts built in memory and handed to a background writer, spaced by save_when_due.
 */
#include "config/vconfig.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "config/atomic_file.h"
#include "config/background_file_writer.h"
#include "config/char_config_xml.h"
#include "config/config_font_bridge.h"
#include "config/config_setting_listener.h"
#include "config/quor_xml_reader.h"
#include "config/quor_xml_writer.h"
#include "config/set_aside_file.h"
#include "config/settings_table.h"
#include "util/debug_log.h"
#include "util/file_utils.h"
#include "util/player_notices.h"
#include "util/random.h"
#include "util/words.h"

namespace {

// Buffer sizes for reading: an element name, an element's text, and the system file's first line.
const int tag_size = 10000;
const int text_size = 1000;
const int header_line_size = 10000 + 1;
// The system file sits where characters' files used to be; it is never a character's file.
const char system_file_base[] = "vandrel";

// A name as it can go into a log line: control bytes shown as '?'.
std::string printable(const char* name) {
  // A null name becomes empty, so callers may pass any pointer; for example "a\tb" is shown as
  // "a?b", since a tab is byte 9.
  std::string shown = name ? name : "";
  for (char& c : shown)
    if ((unsigned char)c < 32 || c == 127) c = '?';
  return shown;
}

// Tries vote_menu0_<kind> up to the last entry; for "vote_menu2_url" with kind "url" it sets
// *index to 2. A match always lies inside 0..vote_menu_entries-1, so callers index vote_menu with
// it directly.
bool vote_menu_element(const char* tag, const char* kind, int* index) {
  char element[40];
  for (int i = 0; i < VConfig::vote_menu_entries; i++) {
    snprintf(element, sizeof element, "vote_menu%d_%s", i, kind);
    if (word_equal(tag, element)) {
      *index = i;
      return true;
    }
  }
  return false;
}

// When fstat fails this answers false, so a file whose size cannot be learned is read as usual.
bool file_is_empty(FILE* file) {
  struct stat info;
  return fstat(fileno(file), &info) == 0 && info.st_size == 0;
}

}  // namespace

// This form asks the client for the directory on every call; the other uses a fixed one, where an
// empty string means no directory.
VConfig::VConfig() : uses_client_directory(true) {}

VConfig::VConfig(const std::string& directory) : uses_client_directory(false), fixed_directory(directory) {}

VConfig::~VConfig() = default;

// One shared instance, built on first use; the free functions at the end all go through it.
VConfig& VConfig::instance() {
  static VConfig config;
  return config;
}

// Null means no directory, and every load and save then skips the disk.
const char* VConfig::directory() const {
  if (uses_client_directory) return quor_client_get_config_directory();
  return fixed_directory.empty() ? nullptr : fixed_directory.c_str();
}

// Hands back an open, non-empty regular file that the caller must close, or null. An absent file
// is the normal case of a new character and stays silent; an unreadable or irregular one is set
// aside so the player keeps it.
FILE* VConfig::open_settings_file(const std::string& path) {
  FILE* file = nullptr;
  int error = 0;
  switch (open_regular_file_for_reading(path.c_str(), &file, &error)) {
    case open_result::opened:
      // An empty file holds nothing to keep (an interrupted write of an earlier version).
      if (file_is_empty(file)) {
        if (debug_level > 0) debug_log("Warning in VConfig::open_settings_file(), '%s' is empty.\n", path.c_str());
        fclose(file);
        return nullptr;
      }
      return file;
    case open_result::absent:
      return nullptr;
    case open_result::unreadable:
      // error is the code reported by the open attempt, not the current errno.
      keep_unusable_file(path, std::string("it cannot be opened: ") + strerror(error));
      return nullptr;
    case open_result::not_regular:
      keep_unusable_file(path, "it is not a regular file");
      return nullptr;
  }
  // Reached only for a result outside the listed cases.
  return nullptr;
}

// On success the unusable file is renamed with the current time, which leaves the path free for
// the next save. On failure the path joins held_paths, and from then on is_held stops every save
// to it. A path already held returns at once, so the player is told only once.
void VConfig::keep_unusable_file(const std::string& path, const std::string& why) {
  if (is_held(path)) return;
  std::string kept = set_aside_unusable_file(path, time(nullptr));
  if (!kept.empty()) {
    if (debug_level > 0)
      debug_log("Warning in VConfig::keep_unusable_file(), settings file '%s' is not usable (%s); kept as '%s'.\n",
                path.c_str(), why.c_str(), kept.c_str());
    std::string line = "The settings file '" + path + "' could not be read (" + why + "); it is kept as '" + kept +
                       "' and defaults are used for what it held.";
    player_notice(line.c_str());
    return;
  }
  // errno is read right after the failed move, before push_back or logging can change it.
  const char* reason = strerror(errno);
  held_paths.push_back(path);
  if (debug_level > 0)
    debug_log("Error in VConfig::keep_unusable_file(), settings file '%s' is not usable (%s) and cannot be moved "
              "aside (%s); it will not be overwritten.\n",
              path.c_str(), why.c_str(), reason);
  std::string line = "The settings file '" + path + "' could not be read (" + why +
                     ") nor moved aside; it stays as it is and these settings will not be saved.";
  player_notice(line.c_str());
}

// Each refused name is noted once. An over-long name gets a player notice giving only its length;
// any other unusable name is only logged, through printable because it may hold control bytes.
void VConfig::refuse_file_name(const char* name) {
  if (std::find(refused_names.begin(), refused_names.end(), name) != refused_names.end()) return;
  refused_names.push_back(name);
  size_t length = strlen(name);
  if (length > (size_t)max_config_file_name_length) {
    if (debug_level > 0)
      debug_log(
          "Warning in VConfig::get_or_load(), config name of %zu bytes is longer than a file name allows (%d); "
          "keeping its settings in memory only.\n",
          length, max_config_file_name_length);
    char line[200];
    snprintf(line, sizeof line,
             "The character name is %zu bytes long, more than a settings file name may be (%d); its settings "
             "will not be saved.",
             length, max_config_file_name_length);
    player_notice(line);
    return;
  }
  if (debug_level > 0)
    debug_log(
        "Warning in VConfig::get_or_load(), config name '%s' is not usable as a file name; keeping its "
        "settings in memory only.\n",
        printable(name).c_str());
}

bool VConfig::is_held(const std::string& path) const {
  return std::find(held_paths.begin(), held_paths.end(), path) != held_paths.end();
}

// Fonts come from the bridge when one is set, but the text size comes from default_font_size,
// which apply_font takes from the current record; so a new record starts with the last applied
// text size.
char_config VConfig::fresh_record() {
  config_fonts in_use;
  if (fonts) in_use = fonts->fonts_in_use();
  in_use.text_font_size = default_font_size;
  return make_fresh_char_config(in_use);
}

// Exact name match, with null treated as the empty name. Each record lives in its own unique_ptr,
// so the pointer returned stays valid while more records are added.
char_config* VConfig::find(const char* name) const {
  if (!name) name = "";
  for (const auto& record : records)
    if (record->name == name) return record.get();
  return nullptr;
}

// The uuid check comes after reading so a loaded uuid is kept; only when none was read is a
// default made. Then the named record, or a fresh one, becomes current and its fonts are applied.
void VConfig::load_system_config_file() {
  std::string selected;
  const char* base = directory();
  if (!base) {
    // Without a directory the client still runs, on defaults kept in memory.
    if (debug_level > 0) debug_log("Unable to load system config - no config file directory.\n");
  } else {
    // Deletes a file by that name in the directory before the system file is read.
    unlink((std::string(base) + "/sound_version.cfg").c_str());
    std::string path = std::string(base) + "/vandrel.cfg";
    if (debug_level > 2) debug_log("load_system_config_file() - using core config file name '%s'.\n", path.c_str());
    selected = read_system_config_file(path);
  }

  if (uuid.empty()) {
    create_default_uuid();
    if (debug_level > 2) debug_log("load_system_config_file() - created default uuid '%s'.\n", uuid.c_str());
  }
  setup_default_config(selected.c_str());
  apply_font();
}

// The first line is read apart to check the XML declaration before the rest goes to the reader.
// Records read before a problem stay in memory and the returned name is used even when the file is
// then set aside.
std::string VConfig::read_system_config_file(const std::string& path) {
  std::string selected;
  FILE* file = open_settings_file(path);
  if (!file) {
    if (debug_level > 0) debug_log("Unable to load system config - cannot open config file '%s'.\n", path.c_str());
    return selected;
  }
  std::vector<char> line(header_line_size);
  fget_line(file, line.data(), header_line_size);
  const char* problem = nullptr;
  {
    // The reader lives in this block so it is gone before fclose.
    quor_xml_file_reader reader(file);
    // Cleared here and set by load_xml_single_system_config when it rejects a block.
    record_refused = false;
    if (!reader.check_xml_header_string(line.data())) {
      if (debug_level > 0) debug_log("Warning in load_system_config_file() - bad XML header, bailing.\n");
      problem = "its first line is not the XML declaration";
    } else {
      selected = read_system_config(reader);
      if (!reader.read_cleanly() || record_refused) problem = "it is damaged";
    }
  }
  fclose(file);
  if (problem) keep_unusable_file(path, problem);
  return selected;
}

// Only system_config_list elements at the top are read; with several, a later curr_config replaces
// an earlier one.
std::string VConfig::read_system_config(quor_xml_reader& reader) {
  std::string selected;
  std::vector<char> tag(tag_size);
  while (reader.read_tag(tag.data(), tag_size)) {
    if (word_equal(tag.data(), "system_config_list")) {
      load_xml_system_config(reader, &selected);
    } else {
      if (debug_level > 0) debug_log("VConfig::load_system_config_file() got unknown tag '%s'\n", tag.data());
      reader.skip_data();
    }
  }
  return selected;
}

// Each element is matched by name and read into its member; an element whose read fails leaves the
// member as it was. Unknown elements are skipped so the following ones still line up.
void VConfig::load_xml_system_config(quor_xml_reader& reader, std::string* selected_name) {
  std::vector<char> tag(tag_size);
  char text[text_size];
  int index;
  while (reader.read_tag(tag.data(), tag_size)) {
    const char* name = tag.data();
    if (word_equal(name, "curr_config")) {
      if (reader.read_data(text, sizeof text)) *selected_name = text;
    } else if (word_equal(name, "system_audio_enable")) {
      reader.read_data(&system_audio_enable);
    } else if (word_equal(name, "bootloader_version") || word_equal(name, "autoupdate_executable1_state") ||
               word_equal(name, "autoupdate_executable2_state")) {
      // These values are read only to consume them; nothing keeps them.
      reader.read_data(text, sizeof text);
    } else if (word_equal(name, "single_config")) {
      // No expected name here: any block with a non-empty name is taken.
      load_xml_single_system_config(reader, nullptr);
    } else if (word_equal(name, "uuid")) {
      if (reader.read_data(text, sizeof text)) {
        // Keeps at most uuid_file_length bytes of what was read.
        uuid.assign(text, strnlen(text, uuid_file_length));
        if (debug_level > 2) debug_log("load_xml_system_config() - loaded uuid '%s'.\n", uuid.c_str());
      }
    } else if (word_equal(name, "uuid_create_time")) {
      reader.read_data(&uuid_create_time);
    } else if (word_equal(name, "last_voting_time")) {
      reader.read_data(&last_voting_time);
    } else if (word_equal(name, "last_voting_reminder_time")) {
      reader.read_data(&last_voting_reminder_time);
    } else if (word_equal(name, "voting_reminders")) {
      reader.read_data(&voting_reminders);
    } else if (word_equal(name, "scrollback_lines")) {
      // The default stands if the read fails; a read value passes through the same clamp as the
      // setter.
      int lines = default_scrollback_lines;
      if (reader.read_data(&lines)) set_scrollback_lines(lines);
    } else if (vote_menu_element(name, "name", &index)) {
      if (reader.read_data(text, sizeof text)) vote_menu[index].name = text;
    } else if (vote_menu_element(name, "url", &index)) {
      if (reader.read_data(text, sizeof text)) vote_menu[index].url = text;
    } else if (word_equal(name, known_server_keys::list_element)) {
      trusted_server_keys.read_xml(reader);
    } else if (word_equal(name, world_list::list_element)) {
      saved_worlds.read_xml(reader);
    } else {
      reader.skip_data();
    }
  }
}

// The file's values overwrite a fresh record, so elements the file lacks keep their defaults, and
// the load checks then correct what is out of range. A block with no name, or with another name
// than the file is for, is dropped and marks the file as damaged.
void VConfig::load_xml_single_system_config(quor_xml_reader& reader, const char* expected_name) {
  char_config record = fresh_record();
  read_char_config_children(reader, &record);
  apply_load_checks(&record);
  if (record.name.empty()) {
    record_refused = true;
    if (debug_level > 0)
      debug_log("Error in VConfig::load_xml_single_system_config(), missing name for loaded config.  Ignoring.\n");
    return;
  }
  if (expected_name && record.name != expected_name) {
    record_refused = true;
    if (debug_level > 0)
      debug_log("Error in VConfig::load_xml_single_system_config(), got bad name '%s' for loaded config '%s'.\n",
                record.name.c_str(), expected_name);
    return;
  }
  // A record of the same name already in memory is overwritten in place.
  add(record);
  if (debug_level > 2) {
    debug_log("VConfig::load_xml_single_system_config() - Font size %d, '%s'.\n", record.font_size,
              record.font.c_str());
    debug_log("VConfig::load_xml_single_system_config() - Button font size %d, '%s'.\n", record.button_font_size,
              record.button_font.c_str());
  }
}

void VConfig::read_char_config_file(quor_xml_reader& reader, const char* expected_name) {
  std::vector<char> tag(tag_size);
  while (reader.read_tag(tag.data(), tag_size)) {
    if (word_equal(tag.data(), "single_config"))
      load_xml_single_system_config(reader, expected_name);
    else
      reader.skip_data();
  }
}

// Replacing in place keeps every pointer to the existing record, such as current, valid; the
// address check skips copying a record onto itself.
char_config* VConfig::add(const char_config& record) {
  if (char_config* existing = find(record.name.c_str())) {
    if (debug_level > 2) debug_log("VConfig::add(), replacing config for %s.\n", record.name.c_str());
    if (existing != &record) *existing = record;
    return existing;
  }
  records.push_back(std::make_unique<char_config>(record));
  return records.back().get();
}

// A null or empty name, or a name that cannot be found or loaded, gives a fresh unnamed record,
// which replaces any unnamed record already held.
void VConfig::setup_default_config(const char* name) {
  if (name && name[0]) {
    if (debug_level > 2) debug_log("VConfig::setup_default_config() - trying to use previous config '%s'.\n", name);
    current = get_or_load(name);
    if (!current) {
      if (debug_level > 2)
        debug_log("VConfig::setup_default_config() - unable to load or find previous config, using default.\n");
      current = add(fresh_record());
    }
    return;
  }
  if (debug_level > 2) debug_log("VConfig::setup_default_config() - no previous config specified, using default.\n");
  current = add(fresh_record());
}

// Order: a record in memory, a refusal for an unusable file name, then the old-style file
// <dir>/<name>.cfg and last <dir>/char_configs/<name>.cfg. For "Ann" that is <dir>/Ann.cfg, then
// <dir>/char_configs/Ann.cfg. The result is whatever record of that name the read added.
char_config* VConfig::get_or_load(const char* name) {
  if (!name) name = "";
  if (char_config* found = find(name)) return found;
  if (debug_level > 1) debug_log("VConfig::get_or_load() - trying load of config '%s'.\n", printable(name).c_str());
  if (!is_safe_config_file_name(name)) {
    // The name comes from the server; it must never become part of a path.
    refuse_file_name(name);
    return nullptr;
  }
  const char* base = directory();
  if (!base) {
    if (debug_level > 1) debug_log("VConfig::get_or_load() - no config file for '%s'.\n", name);
    return nullptr;
  }
  std::string old_path = std::string(base) + "/" + name + ".cfg";
  std::string path = old_path;
  bool old_style = false;
  FILE* file = nullptr;
  // "vandrel" is skipped at the old place because <dir>/vandrel.cfg is the system file.
  if (strcmp(name, system_file_base) != 0) file = open_settings_file(old_path);
  if (file) {
    if (debug_level > 0)
      debug_log("VConfig::get_or_load() - got old style per-char config file '%s'.\n", old_path.c_str());
    // path stays the old one, so a damaged old-style file is the one set aside.
    old_style = true;
  } else {
    path = std::string(base) + "/char_configs/" + name + ".cfg";
    file = open_settings_file(path);
    if (!file) {
      if (debug_level > 1) debug_log("VConfig::get_or_load() - no config file for '%s'.\n", name);
      return nullptr;
    }
  }
  bool clean;
  {
    // The reader is scoped so it is destroyed before the file is closed.
    quor_xml_file_reader reader(file);
    record_refused = false;
    read_char_config_file(reader, name);
    clean = reader.read_cleanly() && !record_refused;
  }
  fclose(file);

  // The reader adds a record only for a block whose name equals name, so null here means the file
  // held none.
  char_config* loaded = find(name);
  // What could be read is used; the file itself is kept for the player before any save replaces it.
  if (!loaded)
    keep_unusable_file(path, "it holds no usable settings for '" + std::string(name) + "'");
  else if (!clean)
    keep_unusable_file(path, "it is damaged");
  // The old file goes only once its contents are safely in the new place.
  if (loaded && old_style && save_char_config(*loaded) && clean) unlink(old_path.c_str());
  if (debug_level > 1) debug_log("VConfig::get_or_load() - load of config '%s' success.\n", name);
  return loaded;
}

// A null current gives a fresh record with the name. An unnamed current takes the name in place,
// keeping settings changed before the name was known. Otherwise a fresh record with the name is
// added, overwriting any record already of that name.
char_config* VConfig::create_new_config(const char* name, char_config* current_record) {
  if (!name) name = "";
  if (!current_record) {
    if (debug_level > 0) debug_log("Error in VConfig::create_new_config(), NULL old config?  Creating new.\n");
    char_config record = fresh_record();
    record.name = name;
    return add(record);
  }
  if (current_record->name.empty()) {
    if (debug_level > 2)
      debug_log("VConfig::create_new_config() - attaching name '%s' to current blank config.\n",
                printable(name).c_str());
    current_record->name = name;
    return current_record;
  }
  if (debug_level > 2)
    debug_log("VConfig::create_new_config() - making a copy of current config '%s' to create config '%s'.\n",
              printable(current_record->name.c_str()).c_str(), printable(name).c_str());
  char_config record = fresh_record();
  record.name = name;
  return add(record);
}

void VConfig::select_char_config(const char* name) { select_char_config(name, nullptr); }

// Tries the named record first; failing that, the settings of earlier_name are copied under the
// new name, so for "Bea" with no file and earlier "Ann", Bea starts as a copy of Ann. An unusable
// name still gets an in-memory record through create_new_config.
void VConfig::select_char_config(const char* name, const char* earlier_name) {
  if (!name || !name[0]) return;
  char_config* record = get_or_load(name);
  if (!record && earlier_name && strcmp(earlier_name, name) != 0 && is_safe_config_file_name(earlier_name)) {
    if (char_config* earlier = get_or_load(earlier_name)) {
      char_config copy = *earlier;
      copy.name = name;
      record = add(copy);
    }
  }
  if (!record) record = create_new_config(name, current);
  current = record;
  apply_font();
}

void VConfig::apply_font() {
  if (!current) {
    if (debug_level > 0) debug_log("Error in VConfig::apply_font(), null current_char_cfg.\n");
    return;
  }
  // Later fresh records take their text size from this value.
  default_font_size = current->font_size;
  if (fonts) fonts->apply_fonts(*current);
}

// True only when the character's file was committed. An unusable name, a missing directory or a
// held path gives false without touching the disk; a failure to create the folder is only logged,
// and the write then fails on its own.
bool VConfig::save_char_config(const char_config& record) {
  if (!is_safe_config_file_name(record.name.c_str())) {
    // Once per name: the record stays in memory and every save would say it again.
    if (std::find(unsaved_names.begin(), unsaved_names.end(), record.name) == unsaved_names.end()) {
      unsaved_names.push_back(record.name);
      if (debug_level > 0)
        debug_log("Warning in save_char_config(), config name '%s' is not usable as a file name; not saved.\n",
                  printable(record.name.c_str()).c_str());
    }
    return false;
  }
  const char* base = directory();
  if (!base) return false;
  std::string folder = std::string(base) + "/char_configs";
  if (!quor_client_check_config_directory(folder.c_str()) && debug_level > 1)
    debug_log("Unable to create directory for config file '%s'.\n", folder.c_str());
  std::string path = folder + "/" + record.name + ".cfg";
  if (is_held(path)) {
    if (debug_level > 0) debug_log("Unable to save config file '%s': the file there could not be kept.\n", path.c_str());
    return false;
  }
  atomic_file out(path);
  bool written = false;
  if (out.file()) {
    quor_xml_file_writer writer(out.file());
    write_char_config(writer, record);
    // A writer error throws the new text away instead of committing it.
    if (writer.has_failed())
      out.discard_after_write_error();
    else
      written = out.commit();
  }
  if (!written && debug_level > 0) debug_log("Unable to save config file '%s'.\n", path.c_str());
  return written;
}

// Returns true only when the system file was committed and every named record was saved. When the
// system path is held the character files are still saved, but the result is false.
bool VConfig::save_system_config_file() {
  // A background save still under way must not land after this one.
  if (file_writer) file_writer->wait_idle();
  // This save covers any pending request, so the flag is cleared here.
  save_pending = false;
  const char* base = directory();
  if (!base) {
    if (debug_level > 0) debug_log("Unable to save system config - no config file directory.\n");
    return false;
  }
  std::string path = std::string(base) + "/vandrel.cfg";
  if (is_held(path)) {
    if (debug_level > 0)
      debug_log("Unable to save system config - the file '%s' could not be kept.\n", path.c_str());
    for (const auto& record : records)
      if (!record->name.empty()) save_char_config(*record);
    return false;
  }
  atomic_file out(path);
  if (!out.file()) {
    if (debug_level > 0) debug_log("Unable to save system config - cannot open config file '%s'.\n", path.c_str());
    return false;
  }
  quor_xml_file_writer writer(out.file());
  // A result of zero or less means the header could not be written.
  if (writer.write_xml_header() <= 0) {
    if (debug_level > 0)
      debug_log("Error in VConfig::save_system_config_file(), unable to write to system config file '%s'.\n",
                path.c_str());
    return false;
  }
  // Writes the opening tag and the contents; the closing tag follows the character saves, which go
  // to their own files.
  write_system_config(writer);
  bool characters_saved = true;
  for (const auto& record : records)
    if (!record->name.empty() && !save_char_config(*record)) characters_saved = false;
  writer.end_tag("system_config_list", true);
  writer.write_newline();
  if (writer.has_failed()) out.discard_after_write_error();
  if (!out.commit()) {
    if (debug_level > 0)
      debug_log("Error in VConfig::save_system_config_file(), unable to write to system config file '%s'.\n",
                path.c_str());
    return false;
  }
  return characters_saved;
}

// Leaves system_config_list open; both callers write its end tag. Vote entries without a name are
// skipped, so the written indices may have gaps, and they are read back by index.
void VConfig::write_system_config(quor_xml_writer& writer) const {
  writer.write_tag("system_config_list", true);
  writer.write_text_element("uuid", uuid.c_str());
  writer.write_int_element("uuid_create_time", uuid_create_time);
  // A name that is no file name (control bytes included) could not be read back, nor selected.
  if (current && is_safe_config_file_name(current->name.c_str()))
    writer.write_text_element("curr_config", current->name.c_str());
  writer.write_int_element("system_audio_enable", system_audio_enable);
  writer.write_int_element("last_voting_time", last_voting_time);
  writer.write_int_element("last_voting_reminder_time", last_voting_reminder_time);
  writer.write_int_element("voting_reminders", voting_reminders);
  // Written only when the player changed it, so that other files stay as they were.
  if (scrollback_lines != default_scrollback_lines) writer.write_int_element("scrollback_lines", scrollback_lines);
  char element[40];
  for (int i = 0; i < vote_menu_entries; i++) {
    if (vote_menu[i].name.empty()) continue;
    snprintf(element, sizeof element, "vote_menu%d_name", i);
    writer.write_text_element(element, vote_menu[i].name.c_str());
    snprintf(element, sizeof element, "vote_menu%d_url", i);
    writer.write_text_element(element, vote_menu[i].url.c_str());
  }
  // Written only once a key is known, so a file without it stays as earlier versions wrote it.
  if (!trusted_server_keys.empty()) trusted_server_keys.write_xml(writer);
  if (!saved_worlds.nothing_to_save()) saved_worlds.write_xml(writer);
}

namespace {

// The text a writer produces, kept in memory.
class memory_file {
 public:
  // open_memstream grows the buffer as text is written; when it fails stream stays null and
  // callers check file().
  memory_file() { stream = open_memstream(&buffer, &size); }
  ~memory_file() {
    if (stream) fclose(stream);
    // The buffer is freed here even after take, which has copied it out.
    free(buffer);
  }
  memory_file(const memory_file&) = delete;
  memory_file& operator=(const memory_file&) = delete;
  FILE* file() const { return stream; }
  // The text written; false when memory ran out.
  bool take(std::string& text) {
    // buffer and size hold the text only after fclose, so the stream is closed first; it is
    // cleared on both paths so the destructor never closes it again.
    if (!stream || fclose(stream) != 0) {
      stream = nullptr;
      return false;
    }
    stream = nullptr;
    text.assign(buffer, size);
    return true;
  }

 private:
  FILE* stream = nullptr;
  char* buffer = nullptr;
  size_t size = 0;
};

}  // namespace

// The request stays pending when a background save ran too recently; a later save_when_due call
// writes it.
void VConfig::request_save() {
  save_pending = true;
  save_when_due(std::chrono::steady_clock::now());
}

// The first request saves at once, since nothing was saved in the background yet; another request
// within min_save_interval of it stays pending until a call with a later now.
void VConfig::save_when_due(std::chrono::steady_clock::time_point now) {
  if (!save_pending) return;
  if (saved_in_background && now - last_background_save < min_save_interval) return;
  save_pending = false;
  saved_in_background = true;
  last_background_save = now;
  save_in_background();
}

void VConfig::wait_for_background_saves() {
  if (file_writer) file_writer->wait_idle();
}

// Zero until the first background save has created the writer.
int VConfig::background_files_written() { return file_writer ? file_writer->files_written() : 0; }

// Texts are built synchronously, so they match the settings at this moment. Held paths, unnamed
// records and unusable names are skipped, and a text that fails to build is silently left out. The
// folder is checked once, and only when some character file will be written.
void VConfig::save_in_background() {
  const char* base = directory();
  if (!base) return;
  // The texts are made here, where the settings live; only the writing (and its sync) waits on the disk.
  std::vector<std::pair<std::string, std::string>> files;
  std::string path = std::string(base) + "/vandrel.cfg";
  if (!is_held(path)) {
    memory_file text;
    quor_xml_file_writer writer(text.file());
    std::string bytes;
    if (text.file() && writer.write_xml_header() > 0) {
      write_system_config(writer);
      writer.end_tag("system_config_list", true);
      writer.write_newline();
      if (!writer.has_failed() && text.take(bytes)) files.emplace_back(path, std::move(bytes));
    }
  }
  std::string folder = std::string(base) + "/char_configs";
  bool folder_checked = false;
  for (const auto& record : records) {
    if (record->name.empty() || !is_safe_config_file_name(record->name.c_str())) continue;
    std::string char_path = folder + "/" + record->name + ".cfg";
    if (is_held(char_path)) continue;
    if (!folder_checked && !quor_client_check_config_directory(folder.c_str()) && debug_level > 1)
      debug_log("Unable to create directory for config file '%s'.\n", folder.c_str());
    folder_checked = true;
    memory_file text;
    quor_xml_file_writer writer(text.file());
    std::string bytes;
    if (!text.file()) continue;
    write_char_config(writer, *record);
    if (!writer.has_failed() && text.take(bytes)) files.emplace_back(char_path, std::move(bytes));
  }
  if (files.empty()) return;
  // The writer is made on first use; the system text, when built, is handed over first.
  if (!file_writer) file_writer.reset(new background_file_writer);
  for (auto& file : files) file_writer->write(file.first, std::move(file.second));
}

// Out-of-range values are clamped, not rejected.
void VConfig::set_scrollback_lines(int lines) {
  if (lines < min_scrollback_lines) lines = min_scrollback_lines;
  if (lines > max_scrollback_lines) lines = max_scrollback_lines;
  scrollback_lines = lines;
}

// Fills uuid_file_length random hex digits, each picked with the low four bits of a random number,
// then overwrites the first four with "DFLT".
void VConfig::create_default_uuid() {
  static const char digits[] = "0123456789abcdef";
  char text[uuid_file_length + 1];
  for (int i = 0; i < uuid_file_length; i++) text[i] = digits[general_random.random_next() & 15];
  memcpy(text, "DFLT", 4);
  text[uuid_file_length] = 0;
  uuid = text;
  if (debug_level > 2) debug_log("create_default_uuid() - created default uuid '%s'.\n", uuid.c_str());
}

// An empty or null text gets a default uuid instead. Otherwise at most uuid_server_length bytes
// are kept, and the creation and both voting times restart at now before a save is requested.
void VConfig::set_uuid(const char* text) {
  if (!text || !text[0]) {
    if (debug_level > 0) debug_log("Error in set_uuid(), null string?\n");
    create_default_uuid();
    return;
  }
  uuid.assign(text, strnlen(text, uuid_server_length));
  if (debug_level > 2) debug_log("Changed uuid to '%s'.\n", uuid.c_str());
  int now = (int)time(nullptr);
  uuid_create_time = now;
  last_voting_reminder_time = now;
  last_voting_time = now;
  request_save();
}

// The name is cut to max_name_length exactly as store_popup_geometry cuts it, so lookups match
// stored names. When nothing matches, the geometry keeps its default position and size with the
// name filled in.
popup_geometry VConfig::get_popup_geometry(const char* name) const {
  popup_geometry geometry;
  if (name) geometry.name.assign(name, strnlen(name, popup_geometry::max_name_length));
  if (!current) return geometry;
  for (const popup_geometry& stored : current->popup_window_list) {
    if (stored.name != geometry.name) continue;
    geometry.x = stored.x;
    geometry.y = stored.y;
    geometry.columns = stored.columns;
    geometry.rows = stored.rows;
    geometry.width = stored.width;
    geometry.height = stored.height;
    break;
  }
  return geometry;
}

// A known name is updated where it stands; a new one goes to the front, and the list is trimmed
// from the back.
void VConfig::store_popup_geometry(const popup_geometry& geometry) {
  if (!current) return;
  popup_geometry copy = geometry;
  if (copy.name.size() > (size_t)popup_geometry::max_name_length) copy.name.resize(popup_geometry::max_name_length);
  for (popup_geometry& stored : current->popup_window_list) {
    if (stored.name == copy.name) {
      stored = copy;
      return;
    }
  }
  std::vector<popup_geometry>& list = current->popup_window_list;
  list.insert(list.begin(), copy);
  // A server can name new popups on every visit; the oldest names go first.
  if (list.size() > (size_t)popup_geometry::max_records) list.resize(popup_geometry::max_records);
}

// x and y are left untouched when false is returned.
bool VConfig::get_automap_window_position(int* x, int* y) const {
  if (!current || !current->automap_window_kept) return false;
  *x = current->automap_window_x;
  *y = current->automap_window_y;
  return true;
}

void VConfig::store_automap_window_position(int x, int y) {
  if (!current) return;
  current->automap_window_kept = true;
  current->automap_window_x = x;
  current->automap_window_y = y;
}

void VConfig::store_text_font(const char* description, int point_size) {
  if (!current) return;
  current->font = description ? description : "";
  current->font_size = point_size;
}

void VConfig::store_button_font(const char* description, int point_size) {
  if (!current) return;
  current->button_font = description ? description : "";
  current->button_font_size = point_size;
}

// Keeps the name, fonts, popup places, automation and automap place, and returns everything else
// to a default-constructed record. The listed fields are then passed through set with their new
// values so the listener hears of them; a row marked only_if_changed ignores this, as the value is
// already stored.
bool VConfig::reset_char_config() {
  if (!current) return false;
  char_config defaults;
  defaults.name = current->name;
  defaults.font = current->font;
  defaults.font_size = current->font_size;
  defaults.button_font = current->button_font;
  defaults.button_font_size = current->button_font_size;
  defaults.popup_window_list = current->popup_window_list;
  defaults.automation = current->automation;
  defaults.automap_window_kept = current->automap_window_kept;
  defaults.automap_window_x = current->automap_window_x;
  defaults.automap_window_y = current->automap_window_y;
  *current = defaults;
  for (int char_config::*field : {&char_config::cmd_pushthrough, &char_config::local_echo, &char_config::cmd_separator,
                                  &char_config::keypad_walking, &char_config::locking_scrollback_enable,
                                  &char_config::url_hotlinking, &char_config::channel_window_dupe,
                                  &char_config::colorflash_enable})
    set_field(field, current->*field);
  return true;
}

int VConfig::get(setting_id id) const { return get_field(setting_of(id).number); }

// Rows without a number member, and calls made before any record is current, do nothing. A
// reporting row also asks the listener for a status report.
void VConfig::set(setting_id id, int value) {
  const setting_row& row = setting_of(id);
  if (!current || !row.number) return;
  int& stored = current->*row.number;
  if (row.only_if_changed && stored == value) return;
  stored = value;
  if (!listener) return;
  listener->setting_stored(id, value);
  if (row.reports()) listener->status_report_needed();
}

void VConfig::set_field(int char_config::*field, int value) {
  // A field with no row in the settings table is ignored.
  if (const setting_row* row = find_setting(field)) set(row->id, value);
}

// Without a listener the audio counts as running. When switching on fails, the call repeats with
// 0: the value now differs, so output is switched off and 0 is stored; that inner call cannot
// recurse again because only a non-zero value is checked.
void VConfig::SetSystemAudio(int value) {
  if (value == system_audio_enable) return;
  system_audio_enable = value;
  if (listener) listener->status_report_needed();
  bool running = listener ? listener->switch_audio_output(value != 0) : true;
  if (value != 0 && !running) {
    if (debug_level > 0) debug_log("VConfig::SetSystemAudio() - unable to start audio.  Disabling.\n");
    player_notice("No sound device could be opened: Enable Sounds is off again.");
    SetSystemAudio(0);
    return;
  }
  if (listener) listener->system_audio_stored(system_audio_enable);
}

const char* VConfig::get_vote_menu_name(int index) const {
  // An index outside 0..vote_menu_entries-1 yields an empty string rather than failing.
  if (index < 0 || index >= vote_menu_entries) return "";
  return vote_menu[index].name.c_str();
}

const char* VConfig::get_vote_menu_url(int index) const {
  if (index < 0 || index >= vote_menu_entries) return "";
  return vote_menu[index].url.c_str();
}

void VConfig::set_vote_menu_entry(int index, const char* name, const char* url) {
  if (index < 0 || index >= vote_menu_entries) return;
  vote_menu[index].name = name ? name : "";
  vote_menu[index].url = url ? url : "";
}

void load_system_config() {
  VConfig::instance().load_system_config_file();
  if (debug_level > 2) {
    debug_log("load_system_config() - finished\n");
    debug_log("\n");
  }
  // Deletes bootname.txt from the client's directory once loading is done.
  if (const char* base = quor_client_get_config_directory()) unlink((std::string(base) + "/bootname.txt").c_str());
}

// These free functions forward to the shared instance.
void select_char_config(const char* name) { VConfig::instance().select_char_config(name); }

void set_uuid(const char* text) { VConfig::instance().set_uuid(text); }

popup_geometry get_popup_geometry(const char* name) { return VConfig::instance().get_popup_geometry(name); }

void store_popup_geometry(const popup_geometry& geometry) { VConfig::instance().store_popup_geometry(geometry); }
