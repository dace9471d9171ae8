// The player's saved worlds: servers chosen in the Connect dialog, each with its name, address,
// encryption and whether it speaks the game's tags. Kept in the system file, written only once
// a world exists, so a file without worlds stays as earlier versions wrote it.
#pragma once

#include <string>
#include <vector>

class quor_xml_reader;
class quor_xml_writer;

struct world_entry {
  std::string name;
  std::string host;
  int port = 0;
  bool encrypted = true;
  bool game_tags = false;   // false: plain mode, the server's text as it comes
  bool ask_on_leave = true; // a close while connected asks first
  bool latin1 = false;      // the server reads and writes Latin-1, not UTF-8
};

class world_list {
 public:
  // A hostile file cannot grow the list without bound.
  static const int max_entries = 100;
  static const int max_name_length = 64;  // characters
  static const int max_host_length = 255;

  // Why an entry is refused, for the dialog to say; null when it is usable.
  static const char* problem(const world_entry& entry);

  const std::vector<world_entry>& entries() const { return worlds; }
  bool empty() const { return worlds.empty(); }
  // The index of the world with this name (names are unique, compared without case), or -1.
  int find(const char* name) const;

  // Each returns null on success or the reason the change was refused; nothing changes then.
  const char* add(const world_entry& entry);
  const char* edit(int index, const world_entry& entry);
  bool remove(int index);

  // The world connected to last ("" when none): the start asks only when none was ever used.
  const std::string& last_used() const { return last; }
  void set_last_used(const char* name) { last = name ? name : ""; }
  void set_ask_on_leave(int index, bool ask);
  void set_latin1(int index, bool latin1);

  // The reader stands just inside the list element; unusable entries are dropped, one log line.
  void read_xml(quor_xml_reader& reader);
  void write_xml(quor_xml_writer& writer) const;
  // Nothing to write: the system file keeps its earlier shape.
  bool nothing_to_save() const { return worlds.empty() && last.empty(); }

  static const char* const list_element;

 private:
  const char* usable_at(int index, const world_entry& entry) const;

  std::vector<world_entry> worlds;
  std::string last;
};
