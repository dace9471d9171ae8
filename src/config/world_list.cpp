/*
 * Checks, stores, reads and writes the Connect dialog's saved worlds. Every entry passes through
 * usable_at, which runs the field checks of problem and then the name-clash test through find,
 * before add or edit changes the vector. read_xml hands each parsed world to add, so a file's
 * entries meet the same rules and the same 100-entry cap as the dialog's. write_xml writes the
 * same element names that read_xml looks for. The name of the last-used world is kept apart from
 * the entries in `last`.
 */
#include "config/world_list.h"

#include <cstring>
#include <strings.h>

#include "config/quor_xml_reader.h"
#include "config/quor_xml_writer.h"
#include "util/debug_log.h"
#include "util/utf8_text.h"
#include "util/words.h"

namespace {

// Room for one tag name and one element text. A name of 64 characters at four UTF-8 bytes each is
// 256 bytes, well inside.
const int tag_size = 1000;
const int text_size = 1000;

// Names and hosts go into XML text and window titles: printable, without markup bytes. A name
// may be in any script (UTF-8 without control characters); a host is ASCII.
bool printable_text(const std::string& text, bool is_name) {
  // Walks the text one UTF-8 sequence at a time. A result of 0 marks a malformed sequence and
  // refuses the whole text. C0 controls, DEL, the C1 range 0x80-0x9f and the markup bytes are
  // refused for both names and hosts. A host may also have no space and nothing from 127 up:
  // "Café" passes as a name but fails as a host at 'é'.
  for (size_t i = 0; i < text.size();) {
    uint32_t cp = 0;
    int n = utf8_sequence(std::string_view(text).substr(i), &cp);
    if (n == 0 || cp < ' ' || cp == 127 || (cp >= 0x80 && cp < 0xa0) || cp == '<' || cp == '>' || cp == '&')
      return false;
    if (!is_name && (cp == ' ' || cp >= 127)) return false;
    i += (size_t)n;
  }
  return true;
}

}  // namespace

const char* const world_list::list_element = "world_list";

// The checks run in a fixed order, so an entry with several faults reports only the first.
const char* world_list::problem(const world_entry& entry) {
  if (entry.name.empty()) return "A world needs a name.";
  // This counts characters, not bytes, so a name in a multi-byte script gets the same 64 as ASCII.
  if (utf8_length(entry.name) > (size_t)max_name_length) return "The name is too long.";
  if (!printable_text(entry.name, true) || entry.name.front() == ' ' || entry.name.back() == ' ')
    return "The name may hold letters, digits, spaces and punctuation other than < > &.";
  if (entry.host.empty()) return "A world needs a host.";
  // The length is in bytes, which is the same as characters here because printable_text(false)
  // admits only ASCII.
  if ((int)entry.host.size() > max_host_length || !printable_text(entry.host, false) ||
      entry.host.find(':') != std::string::npos || entry.host.find('/') != std::string::npos)
    return "The host is a name or an address alone, without spaces, ':' or '/'.";
  // A world read from a file without a port element keeps port 0 and is refused here.
  if (entry.port < 1 || entry.port > 65535) return "The port is a number from 1 to 65535.";
  return nullptr;
}

// strcasecmp folds ASCII case only, so names that differ just in non-ASCII letters count as
// distinct. The scan returns the first match.
int world_list::find(const char* name) const {
  if (!name) return -1;
  for (size_t i = 0; i < worlds.size(); i++)
    if (strcasecmp(worlds[i].name.c_str(), name) == 0) return (int)i;
  return -1;
}

// `index` is the entry's own slot, so editing "Home" at slot 2 into "HOME" finds slot 2 and
// passes. add passes -1, so any match is a clash.
const char* world_list::usable_at(int index, const world_entry& entry) const {
  if (const char* why = problem(entry)) return why;
  int same = find(entry.name.c_str());
  if (same >= 0 && same != index) return "A world of that name exists already.";
  return nullptr;
}

const char* world_list::add(const world_entry& entry) {
  if (const char* why = usable_at(-1, entry)) return why;
  // The size limit is checked after the entry's own faults, so even a full list reports why an
  // entry is unusable.
  if ((int)worlds.size() >= max_entries) return "The world list is full.";
  worlds.push_back(entry);
  return nullptr;
}

const char* world_list::edit(int index, const world_entry& entry) {
  if (index < 0 || index >= (int)worlds.size()) return "No such world.";
  if (const char* why = usable_at(index, entry)) return why;
  // This must run before the overwrite, while the old name is still there to compare. A renamed
  // world that was last used keeps that status under its new name.
  if (strcasecmp(worlds[index].name.c_str(), last.c_str()) == 0) last = entry.name;
  worlds[index] = entry;
  return nullptr;
}

bool world_list::remove(int index) {
  if (index < 0 || index >= (int)worlds.size()) return false;
  worlds.erase(worlds.begin() + index);
  return true;
}

// An index out of range is ignored without a report; set_latin1 below does the same.
void world_list::set_ask_on_leave(int index, bool ask) {
  if (index >= 0 && index < (int)worlds.size()) worlds[index].ask_on_leave = ask;
}

void world_list::set_latin1(int index, bool latin1) {
  if (index >= 0 && index < (int)worlds.size()) worlds[index].latin1 = latin1;
}

// Each read_tag loop ends when read_tag returns false, at the end of the enclosing element.
// Unknown elements are skipped with skip_data.
void world_list::read_xml(quor_xml_reader& reader) {
  char tag[tag_size];
  char text[text_size];
  int dropped = 0;
  while (reader.read_tag(tag, sizeof tag)) {
    if (word_equal(tag, "last_world")) {
      if (reader.read_data(text, sizeof text)) last = text;
      continue;
    }
    if (!word_equal(tag, "world")) {
      reader.skip_data();
      continue;
    }
    world_entry entry;
    // These match the defaults of world_entry, so a missing element gives the same value a new
    // entry would have.
    int encrypted = 1, tags = 0, ask = 1, latin1 = 0;
    while (reader.read_tag(tag, sizeof tag)) {
      if (word_equal(tag, "name")) {
        // A failed read leaves the name empty, and add then refuses the entry.
        entry.name = reader.read_data(text, sizeof text) ? text : "";
      } else if (word_equal(tag, "host")) {
        entry.host = reader.read_data(text, sizeof text) ? text : "";
      } else if (word_equal(tag, "port")) {
        reader.read_data(&entry.port);
      } else if (word_equal(tag, "encrypted")) {
        reader.read_data(&encrypted);
      } else if (word_equal(tag, "game_tags")) {
        reader.read_data(&tags);
      } else if (word_equal(tag, "ask_on_leave")) {
        reader.read_data(&ask);
      } else if (word_equal(tag, "latin1")) {
        reader.read_data(&latin1);
      } else {
        reader.skip_data();
      }
    }
    entry.encrypted = encrypted != 0;
    entry.game_tags = tags != 0;
    entry.ask_on_leave = ask != 0;
    entry.latin1 = latin1 != 0;
    // One summary line for the whole list, however hostile the file.
    if (add(entry)) dropped++;
  }
  // Duplicates, overflow beyond max_entries and invalid fields are all counted together here.
  if (dropped > 0 && debug_level > 0)
    debug_log("Warning in world_list::read_xml(), %d unusable world entries dropped.\n", dropped);
}

void world_list::write_xml(quor_xml_writer& writer) const {
  // The list element is always written; deciding whether to call this at all is left to the
  // caller, through nothing_to_save.
  writer.write_tag(list_element, true);
  if (!last.empty()) writer.write_text_element("last_world", last.c_str());
  for (const world_entry& entry : worlds) {
    writer.write_tag("world", true);
    writer.write_text_element("name", entry.name.c_str());
    writer.write_text_element("host", entry.host.c_str());
    writer.write_int_element("port", entry.port);
    writer.write_int_element("encrypted", entry.encrypted ? 1 : 0);
    // Booleans are written as 1 and 0; read_xml treats any non-zero value as true.
    writer.write_int_element("game_tags", entry.game_tags ? 1 : 0);
    writer.write_int_element("ask_on_leave", entry.ask_on_leave ? 1 : 0);
    // Only when chosen: the files of UTF-8 worlds stay as earlier versions wrote them.
    if (entry.latin1) writer.write_int_element("latin1", 1);
    writer.end_tag("world", true);
  }
  writer.end_tag(list_element, true);
}
