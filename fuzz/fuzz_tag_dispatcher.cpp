// Server tags through the coordinator's router and dispatch: names from the tag table or from
// the input, any data. Every panel's tags drive its real model through a driver of its own (the
// files beside this one); the "config", "login" and "votemenu" payloads go on into the config
// commands, the settings and the vote menu store; the data then arrives as text wherever the
// redirection points, and is also tried as a command line.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "app/client_coordinator.h"
#include "app/command_processor.h"
#include "config/vconfig.h"
#include "support/text_doubles.h"
#include "fuzz_tag_dispatcher/tag_driver.h"
#include "net/tag_router.h"
#include "panels/soundpack/quor_soundpack.h"
#include "util/debug_log.h"
#include "util/words.h"

namespace {

class fuzz_frame : public frame_services {
 public:
  void set_title(const char*) override {}
  void relayout() override {}
  void ring_bell() override {}
  void system_shutdown_handler() override {}
  void rebuild_vote_menu() override {}
  bool has_vote_menu() override { return true; }
  void step_text_font_size(int) override {}
  bool switch_audio_output(bool) override { return true; }
  void setting_changed(setting_id, int) override {}
  void system_audio_changed(int) override {}
  void refresh_menu_marks() override {}
};

class fuzz_command_host : public command_host {
 public:
  text_output& main_text() override { return out; }
  bool is_connected() override { return connected; }
  bool is_playing() override { return true; }
  void send_line(const char*) override {}
  void socket_connect(int, connect_mode) override {}
  void connect_address(const game_server_address&, connect_mode) override {}
  void drop_connection(const char*) override {}
  void accept_server_key() override {}
  void send_ping() override {}
  void note_command_time() override {}
  void system_shutdown_handler() override {}
  bool password_mode() override { return false; }
  bool local_echo() override { return true; }
  bool cmd_separator() override { return true; }
  void show_keyboard_help() override {}
  void show_version() override {}
  void show_history() override {}
  void show_mssp() override {}
  void clear_display() override {}
  void clear_channel_windows() override {}
  void debug_fill() override {}
  void process_tagged_data(const char*, const char*, int) override {}
  void sound_test(const char*) override {}
  null_text_output out;
  bool connected = false;
};

const char* const names[] = {"login", "map", "walkfail", "dirs", "areaname", "combat", "ncombat", "uuid",
                             "enemyhp", "group", "xpp", "event", "hp", "sound", "bclear", "window_create",
                             "append", "unappend", "chdiv", "chudiv", "divert", "undivert", "config",
                             "skystate", "icons", "votemenu1", "votemenu16", "bf3", "b7x", "b1", "b12",
                             "b13", "b3t", "bf8", "bf10", "bf13", "b99999"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  debug_level = 0;
  if (size < 1) return 0;
  for (auto& driver : tag_drivers()) driver->before_input(data[0]);
  // A fresh client for every input: logins must not pile up character records.
  VConfig config{std::string()};
  null_text_output main_text;
  main_text_view main_view;
  fuzz_frame frame;
  client_coordinator coordinator(config, main_text, main_view, frame);
  for (auto& driver : tag_drivers()) coordinator.add_panel(*driver);
  // The real sound tag; no soundpack folder, so names are checked and looked up, never loaded.
  quor_soundpack soundpack([] { return true; }, "/nonexistent-vandrel-fuzz");
  coordinator.add_panel(soundpack);
  config.set_setting_listener(&coordinator);
  std::string payload(reinterpret_cast<const char*>(data + 1), size - 1);
  size_t choice = data[0] % (sizeof names / sizeof names[0] + 1);
  std::string name;
  if (choice < sizeof names / sizeof names[0]) {
    name = names[choice];
  } else {
    // A name of up to 63 bytes from the input itself; the data is what follows a ';'.
    size_t cut = payload.find(';');
    name = payload.substr(0, cut == std::string::npos ? payload.size() : cut).substr(0, 63);
    payload = cut == std::string::npos ? "" : payload.substr(cut + 1);
  }
  // The parser never passes a ';' or a zero byte inside the data.
  payload = payload.substr(0, payload.find_first_of(std::string(";\0", 2)));
  name = name.substr(0, name.find('\0'));
  coordinator.process_tagged_data(name.c_str(), payload.c_str(), (int)payload.size());
  // Text after the tag goes wherever the redirection left it.
  coordinator.connection().process_socket_data(payload.data(), (int)payload.size());
  // A ping answer of any size after the tag.
  int ping = 0;
  memcpy(&ping, payload.data(), std::min(payload.size(), sizeof ping));
  coordinator.router().ping_answered(ping);
  for (auto& driver : tag_drivers()) driver->after_input(data[0], payload);
  config.set_setting_listener(nullptr);

  static fuzz_command_host commands_host;
  static command_processor commands(commands_host);
  commands_host.connected = data[0] & 1;
  // The debug file command would create files named by the input.
  if (word_abbrev(payload.c_str(), "//debugfilename", 8)) return 0;
  commands.send_command(payload.c_str(), true);
  return 0;
}
