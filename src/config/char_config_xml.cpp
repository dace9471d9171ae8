/*
 * Writes and reads one character's single_config element. write_char_config writes each
 * settings-table row as text or number, then the map window position once it has been kept, the
 * popup list (leaving out names that would not read back) and the automation element.
 * read_char_config_children dispatches each child tag: table rows first, then old switches mapped
 * onto current settings, the map position, the popup list and automation. Other tags are skipped.
 */
#include "config/char_config_xml.h"

#include <algorithm>
#include <cstring>

#include "config/automation_xml.h"
#include "config/quor_xml_reader.h"
#include "config/quor_xml_writer.h"
#include "config/settings_table.h"
#include "util/utf8_text.h"
#include "util/words.h"

namespace {

const int tag_size = 10000;
const int text_size = 1000;

// Columns and rows are not written.
void write_popup(quor_xml_writer& writer, const popup_geometry& popup) {
  writer.write_tag("single_popup_window", true);
  writer.write_text_element("name", popup.name.c_str());
  writer.write_int_element("x", popup.x);
  writer.write_int_element("y", popup.y);
  writer.write_int_element("width", popup.width);
  writer.write_int_element("height", popup.height);
  writer.end_tag("single_popup_window", true);
}

// A name the reader gives back exactly: the reader refuses control bytes, and an empty name is
// no popup's.
bool name_survives_file(const std::string& name) {
  // A name holding a tab, for example, is left out of the file.
  if (name.empty()) return false;
  for (unsigned char c : name)
    if (c < 32 || c == 127) return false;
  return true;
}

popup_geometry read_popup(quor_xml_reader& reader) {
  popup_geometry popup;
  char tag[tag_size];
  while (reader.read_tag(tag, sizeof tag)) {
    if (word_equal(tag, "name")) {
      // Room for every character written as an entity ("&amp;" is five bytes for one).
      char name[popup_geometry::max_name_length * 5 + 1];
      if (reader.read_data(name, sizeof name)) popup.name.assign(name, utf8_prefix_bytes(std::string_view(name, strlen(name)), popup_geometry::max_name_length));
    } else if (word_equal(tag, "x")) {
      reader.read_data(&popup.x);
    } else if (word_equal(tag, "y")) {
      reader.read_data(&popup.y);
    } else if (word_equal(tag, "width")) {
      reader.read_data(&popup.width);
    } else if (word_equal(tag, "height")) {
      reader.read_data(&popup.height);
    } else {
      reader.skip_data();
    }
  }
  return popup;
}

void read_popup_list(quor_xml_reader& reader, char_config* config) {
  char tag[tag_size];
  while (reader.read_tag(tag, sizeof tag)) {
    if (!word_equal(tag, "single_popup_window")) {
      reader.skip_data();
      continue;
    }
    popup_geometry popup = read_popup(reader);
    // A popup without a name is ignored.
    if (popup.name.empty()) continue;
    // One record per name: a later entry of the same name replaces an earlier one.
    std::vector<popup_geometry>& list = config->popup_window_list;
    // If "map" appears at 10,10 and then at 20,20, the first record is erased when the second
    // arrives, so 20,20 is kept.
    list.erase(std::remove_if(list.begin(), list.end(), [&](const popup_geometry& p) { return p.name == popup.name; }),
               list.end());
    // Each record goes to the front, so the last entry in the file ends up first. Once max_records
    // are held, new names are dropped, but a repeated name first frees its own slot.
    if (list.size() < (size_t)popup_geometry::max_records) list.insert(list.begin(), popup);
  }
}

// An earlier version's switch: applies only when the value is a number.
bool read_old_switch(quor_xml_reader& reader, int* value) {
  *value = 0;
  // Zeroed first; the switch applies only when read_data reports one value read.
  return reader.read_data(value) == 1;
}

}  // namespace

void write_char_config(quor_xml_writer& writer, const char_config& config) {
  writer.write_tag("single_config", true);
  // Each row has either a text or a number member, and the rows are written in table order.
  for (const setting_row& field : settings_table()) {
    if (field.text)
      writer.write_text_element(field.element, (config.*field.text).c_str());
    else
      writer.write_int_element(field.element, config.*field.number);
  }
  if (config.automap_window_kept) {
    writer.write_int_element("automap_window_x", config.automap_window_x);
    writer.write_int_element("automap_window_y", config.automap_window_y);
  }
  writer.write_tag("popup_window_list", true);
  for (const popup_geometry& popup : config.popup_window_list)
    if (name_survives_file(popup.name)) write_popup(writer, popup);
  writer.end_tag("popup_window_list", true);
  write_automation(writer, config.automation);
  writer.end_tag("single_config", true);
}

void read_char_config_children(quor_xml_reader& reader, char_config* config) {
  char tag[tag_size];
  char text[text_size];
  int value;
  while (reader.read_tag(tag, sizeof tag)) {
    // Table rows are checked first, so a row with the same element name as an old switch takes the
    // tag.
    if (const setting_row* field = find_setting(tag)) {
      if (field->text) {
        if (reader.read_data(text, sizeof text)) config->*field->text = text;
      } else {
        reader.read_data(&(config->*field->number));
      }
    } else if (word_equal(tag, "use_new_layout")) {
      // Any nonzero value becomes 1.
      if (read_old_switch(reader, &value)) config->current_layout = value ? 1 : 0;
    } else if (word_equal(tag, "bright_color_display")) {
      // A zero switch leaves the setting alone; when several switches are on, the last one in the
      // file wins: bright then zmud gives 2.
      if (read_old_switch(reader, &value) && value) config->font_colors_setting = 1;
    } else if (word_equal(tag, "zmud_color_display")) {
      if (read_old_switch(reader, &value) && value) config->font_colors_setting = 2;
    } else if (word_equal(tag, "gmud_color_display")) {
      if (read_old_switch(reader, &value) && value) config->font_colors_setting = 3;
    } else if (word_equal(tag, "automap_window_x")) {
      // Either coordinate marks the position as kept, and the other keeps 0 if it is absent.
      if (reader.read_data(&config->automap_window_x) == 1) config->automap_window_kept = true;
    } else if (word_equal(tag, "automap_window_y")) {
      if (reader.read_data(&config->automap_window_y) == 1) config->automap_window_kept = true;
    } else if (word_equal(tag, "popup_window_list")) {
      read_popup_list(reader, config);
    } else if (word_equal(tag, "automation")) {
      // Reset so that the element replaces the rules rather than adding to them.
      config->automation = automation_rules();
      read_automation_children(reader, &config->automation);
    } else {
      reader.skip_data();
    }
  }
}

bool is_safe_config_file_name(const char* name) {
  // Rejects null, empty, "." and "..".
  if (!name || !name[0] || strcmp(name, ".") == 0 || strcmp(name, "..") == 0) return false;
  // Longer, the file name would pass 255 bytes and every open would fail as if the file were unreadable.
  if (strlen(name) > (size_t)max_config_file_name_length) return false;
  for (const unsigned char* p = (const unsigned char*)name; *p; p++)
    if (*p == '/' || *p == '\\' || *p < 32 || *p == 127) return false;
  return true;
}
