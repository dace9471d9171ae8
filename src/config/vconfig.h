// The configuration manager: every character's settings and the installation's own values, loaded
// at start-up from the configuration directory and written back whole.
#pragma once

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "config/char_config.h"
#include "config/known_server_keys.h"
#include "config/settings_access.h"
#include "config/world_list.h"

class config_font_bridge;
class config_setting_listener;
class background_file_writer;
class quor_xml_reader;
class quor_xml_writer;

class VConfig : public settings_access {
 public:
  static const int vote_menu_entries = 16;
  static const int uuid_file_length = 32;
  static const int uuid_server_length = 33;

  // Uses the client's configuration directory (chosen at start-up).
  VConfig();
  // Uses the given directory; an empty one means there is none.
  explicit VConfig(const std::string& directory);
  ~VConfig() override;
  VConfig(const VConfig&) = delete;
  VConfig& operator=(const VConfig&) = delete;

  // The process-wide configuration, created on first use.
  static VConfig& instance();

  // Where fresh records take their fonts from and where apply_font sends the record's fonts.
  void set_font_bridge(config_font_bridge* bridge) { fonts = bridge; }
  // Told of every setter's change; without one the setters only store.
  void set_setting_listener(config_setting_listener* observer) { listener = observer; }

  void load_system_config_file();
  // Writes the system file and every named character file; false if any of them failed.
  bool save_system_config_file();
  // Settings the server changed (a new uuid, a server's key) are saved soon and off the caller's
  // thread: at once when nothing was saved this way within min_save_interval, else by the first
  // save_when_due after it. The main tick calls save_when_due.
  void request_save();
  void save_when_due(std::chrono::steady_clock::time_point now);
  static constexpr std::chrono::milliseconds min_save_interval{1000};
  bool is_save_pending() const { return save_pending; }
  // Returns once the background saves handed over so far are on disk; their count.
  void wait_for_background_saves();
  int background_files_written();
  // Writes the file of the character in use alone (false without a named one, or on failure).
  bool save_current_char_config() { return current && !current->name.empty() && save_char_config(*current); }
  char_config* get_or_load(const char* name);
  char_config* create_new_config(const char* name, char_config* current);
  char_config* add(const char_config& record);
  void setup_default_config(const char* name);
  // Makes the character's record current (loading or creating it) and applies its fonts.
  void select_char_config(const char* name);
  // As above; a record not saved yet starts as a copy of the one saved under `earlier_name` (the
  // name an older version gave it), when there is one, so that no settings are left behind.
  void select_char_config(const char* name, const char* earlier_name);
  void apply_font();
  // Every setting of the current character except its name, fonts and popup positions back to
  // the defaults; the setters of the command-line switches then run with their new values.
  // False without a current character.
  bool reset_char_config();

  // The system file's elements after its declaration line; returns the curr_config name read.
  std::string read_system_config(quor_xml_reader& reader);
  // The whole system file: the declaration, then its elements; a damaged file is set aside.
  std::string read_system_config_file(const std::string& path);
  // A character file's top-level elements; records named expected_name are added.
  void read_char_config_file(quor_xml_reader& reader, const char* expected_name);

  void create_default_uuid();
  void set_uuid(const char* text);
  // The identifier of this installation sent in the login line; never null.
  const char* get_uuid() const { return uuid.c_str(); }

  // The record in use, or null before start-up and without a configuration directory.
  char_config* current_char_cfg() const { return current; }
  // The record of that exact name, or null.
  char_config* find(const char* name) const;
  int record_count() const { return (int)records.size(); }

  popup_geometry get_popup_geometry(const char* name) const;
  void store_popup_geometry(const popup_geometry& geometry);
  // Where the player left the map's own window; false while never kept.
  bool get_automap_window_position(int* x, int* y) const;
  void store_automap_window_position(int x, int y);
  // Record the fonts in use (native description and point size) in the current record.
  void store_text_font(const char* description, int point_size);
  void store_button_font(const char* description, int point_size);

  int get_default_font_size() const { return default_font_size; }
  void set_default_font_size(int value) { default_font_size = value; }

  // Any character setting: what the named getters and setters below do. A setter stores the
  // value through the setting's row (see settings_table_rows.def) and tells the listener (menu mark,
  // panels, status report).
  int get(setting_id id) const override;
  void set(setting_id id, int value) override;
  // The same by the record's field.
  int get_setting(int char_config::*field) const { return get_field(field); }
  void set_setting(int char_config::*field, int value) { set_field(field, value); }

  // System values.
  int get_system_audio_enable() const { return system_audio_enable; }
  // Sounds on (1) or off (0): stores the switch and has the listener start or stop the audio
  // output; a start that fails switches sounds off again.
  void SetSystemAudio(int value);
  int get_uuid_create_time() const { return uuid_create_time; }
  void set_uuid_create_time(int value) { uuid_create_time = value; }
  int get_last_voting_time() const { return last_voting_time; }
  void set_last_voting_time(int value) { last_voting_time = value; }
  int get_last_voting_reminder_time() const { return last_voting_reminder_time; }
  void set_last_voting_reminder_time(int value) { last_voting_reminder_time = value; }
  int get_voting_reminders() const { return voting_reminders; }
  void set_voting_reminders(int value) { voting_reminders = value; }
  // How many display lines the main text keeps; the channel pages and popup windows keep a tenth
  // of it each (there may be 64 of them). The default keeps a long evening of heavy play, and
  // every window full together stays near 300 MB.
  static constexpr int default_scrollback_lines = 100000;
  static constexpr int min_scrollback_lines = 1000;
  static constexpr int max_scrollback_lines = 1000000;
  int get_scrollback_lines() const { return scrollback_lines; }
  // Clamped to min_scrollback_lines .. max_scrollback_lines.
  void set_scrollback_lines(int lines);
  // An entry is set when it has a name; index 0..15, anything else reads as unset.
  const char* get_vote_menu_name(int index) const;
  const char* get_vote_menu_url(int index) const;
  void set_vote_menu_entry(int index, const char* name, const char* url);
  // The game servers' keys trusted on first use; saved with the system file.
  known_server_keys& server_keys() { return trusted_server_keys; }
  // The worlds of the Connect dialog; saved with the system file.
  world_list& worlds() { return saved_worlds; }

  // One getter and one setter per character setting (get_font_size, set_font_size, ...); getters
  // give 0 (texts "") without a current record. Texts are stored by store_text_font and the like.
#define SETTING_TEXT(name) \
  const char* get_##name() const { return current ? current->name.c_str() : ""; }
#define SETTING_NUMBER(name, ...)                               \
  int get_##name() const { return get(setting_id::name); } \
  void set_##name(int value) { set(setting_id::name, value); }
#include "config/settings_table_rows.def"

 private:
  struct vote_menu_entry {
    std::string name;
    std::string url;
  };

  const char* directory() const;
  // Opens a settings file for reading; one that exists but cannot be used is set aside first.
  // Null when there is nothing to read.
  FILE* open_settings_file(const std::string& path);
  // The file exists but cannot be used (why): it is renamed beside itself and the player is told,
  // or, when even that fails, it is held so that no save writes over it.
  void keep_unusable_file(const std::string& path, const std::string& why);
  bool is_held(const std::string& path) const;
  char_config fresh_record();
  void load_xml_system_config(quor_xml_reader& reader, std::string* selected_name);
  void load_xml_single_system_config(quor_xml_reader& reader, const char* expected_name);
  bool save_char_config(const char_config& record);
  int get_field(int char_config::*field) const { return current && field ? current->*field : 0; }
  void set_field(int char_config::*field, int value);

  bool uses_client_directory;
  std::string fixed_directory;
  config_font_bridge* fonts = nullptr;
  config_setting_listener* listener = nullptr;
  std::vector<std::unique_ptr<char_config>> records;
  // The system element with its leaves (the character files are written beside it).
  void write_system_config(quor_xml_writer& writer) const;
  void save_in_background();
  bool save_pending = false;
  bool saved_in_background = false;
  std::chrono::steady_clock::time_point last_background_save;
  std::unique_ptr<background_file_writer> file_writer;
  // Logs (once per name) that a record's name cannot be a file name, so it is never loaded.
  void refuse_file_name(const char* name);
  std::vector<std::string> refused_names;
  // Names whose records a save has already reported as not saved.
  std::vector<std::string> unsaved_names;
  // Files that could be neither read nor moved aside.
  std::vector<std::string> held_paths;
  // Set when a record read from a file was refused (no name, wrong name).
  bool record_refused = false;
  char_config* current = nullptr;
  int system_audio_enable = 1;
  std::string uuid;
  int uuid_create_time = 0;
  int last_voting_time = 0;
  int last_voting_reminder_time = 0;
  int voting_reminders = 1;
  int scrollback_lines = default_scrollback_lines;
  vote_menu_entry vote_menu[vote_menu_entries];
  known_server_keys trusted_server_keys;
  world_list saved_worlds;
  int default_font_size = 8;
};

// Start-up: loads the system file and the last character's settings and applies the fonts.
void load_system_config();
// Login of a character: its settings become the ones in use.
void select_char_config(const char* name);
// The server's uuid tag.
void set_uuid(const char* text);
popup_geometry get_popup_geometry(const char* name);
void store_popup_geometry(const popup_geometry& geometry);
