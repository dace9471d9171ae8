// Feeds arbitrary bytes to the player's automation as a character file would bring it (the
// "automation" element), then uses what was read: the patterns compiled and matched against
// the same bytes as received lines, the aliases expanded, and each line run as a command.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/command_test_support.h"
#include "automation/automation_commands.h"
#include "automation/player_automation.h"
#include "automation/triggered_text_output.h"
#include "config/automation_xml.h"
#include "config/quor_xml_reader.h"
#include "util/debug_log.h"

namespace {

class memory_reader : public quor_xml_reader {
 public:
  memory_reader(const uint8_t* data, size_t size) : data(data), size(size) {}
  int read_char() override { return at < size ? data[at++] : -1; }

 private:
  const uint8_t* data;
  size_t size;
  size_t at = 0;
};

class quiet_host : public automation_host {
 public:
  void automation_command(const char* text) override { commands += text; }
  void automation_message(const char*) override {}
  void play_sound(const char*) override {}
  void speak(const char*) override {}
  long long now_ms() override { return clock++; }
  std::string commands;
  long long clock = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  debug_level = 0;
  automation_rules rules;
  memory_reader reader(data, size);
  char tag[64];
  if (reader.read_tag(tag, sizeof tag)) read_automation_children(reader, &rules);
  quiet_host host;
  player_automation automation(host);
  automation.attach(&rules);
  recording_text_output display;
  triggered_text_output filtered(display, automation);
  filtered.display_socket_data(reinterpret_cast<const char*>(data), (int)size);
  filtered.flush_partial_line();
  automation_commands commands(automation, [](const std::string&) {}, [] {});
  std::string text(reinterpret_cast<const char*>(data), size);
  size_t start = 0;
  for (int lines = 0; start <= text.size() && lines < 64; lines++) {
    size_t end = text.find('\n', start);
    std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    automation.aliases().expand(line);
    commands.run(line.c_str());
    if (end == std::string::npos) break;
    start = end + 1;
  }
  automation.tick(1000, true);
  return 0;
}
