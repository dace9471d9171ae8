// The main frame's coordinator: owns the game connection, the tag router and dispatch, the
// command path and the list of panels, and carries connection events, settings, flashes and
// keys to the panels. It knows no toolkit: the frame reaches it through frame_services and the
// panels through their interface, so all of it runs in a plain unit test.
#pragma once

#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/command_host.h"
#include "app/command_line_editor.h"
#include "app/command_processor.h"
#include "app/config_commands.h"
#include "app/frame_layout.h"
#include "app/frame_services.h"
#include "app/main_text_view.h"
#include "app/command_line.h"
#include "app/plain_mode_panels.h"
#include "app/reply_line_start.h"
#include "automation/automation_commands.h"
#include "automation/player_automation.h"
#include "automation/triggered_text_output.h"
#include "config/config_setting_listener.h"
#include "net/game_connection.h"
#include "net/tag_dispatcher.h"
#include "net/tag_router.h"
#include "panels/panel.h"
#include "panels/panel_keys.h"
#include "reader/screen_reader.h"

class VConfig;
struct world_entry;

class client_coordinator : private command_host,
                           private config_command_host,
                           private tag_dispatch_host,
                           private game_connection_host,
                           private automation_host,
                           public config_setting_listener,
                           public command_editor_frame {
 public:
  client_coordinator(VConfig& config, text_output& main_text, main_text_view& main_view, frame_services& frame);
  ~client_coordinator() override;

  // The panels in the order of the frame's panel list; each registers its tags and services.
  void add_panel(panel& p);
  // Before the panels go: nothing may call them any more.
  void remove_panels();
  const std::vector<panel*>& get_panels() const { return panels; }
  panel* find_panel(const char* name) const;

  void send_command(const char* text, bool echo) override { processor.send_command(text, echo); }
  // The client's own tags ("//icons", "//soundtest") and the tests come in here.
  void process_tagged_data(const char* name, const char* data, int length) override {
    dispatcher.process_tagged_data(name, data, length);
  }
  void sound_test(const char* name) override;
  // What each panel asks for, placed in a client area of that size.
  std::vector<panel_placement> lay_out(int width, int height) const;
  // The panel may show with this connection (a game panel in plain mode only once its tag came).
  bool panel_allowed(const char* name) const { return plain_panels.shown(name, game.is_plain()); }
  // One status report per burst of setting changes, while playing.
  void send_status_report_if_needed();
  // "Use Default Preferences": the character's settings back to their defaults, marks and
  // layout following.
  void reset_char_config();

  // The client's own texts of the menus and commands ("//help", "//version").
  void show_keyboard_help() override;
  void show_version() override;
  // "Basic Commands" (line "help") and "More Commands" ("help me"): the game's help while
  // playing, else why it is not there yet.
  void ingame_help(const char* line);
  // "Clear Scrollback": the main text and every channel page emptied.
  void clear_scrollback();
  // After a "Font Colors" choice: what text from now on looks like.
  void show_font_colors(int font_colors_setting);
  // A message of the frame's own (the web links), on a line of its own.
  void show_message(const char* text);

  // The main text as the server's text and the client's messages reach it (the triggers'
  // holding of lines in front of the display); the prompt delay ticks this one.
  text_output& main_text_filter() { return triggered_main; }
  // One tick of the player's timers.
  void tick_automation(int elapsed_ms) { automation.tick(elapsed_ms, game.is_connected()); }
  player_automation& get_automation() { return automation; }
  // After the rules were edited elsewhere (the dialog): compiled again and saved.
  void automation_edited();

  quor_game_connection& connection() { return game; }
  // The text encoding for the server about to be connected to: its world's, or what
  // "//charset" chose for its address during this run; UTF-8 otherwise.
  void choose_server_encoding();
  // A world of the Connect dialog: its address, plain or with the game's tags as it says.
  void connect_world(const world_entry& world);
  // The plain-mode world connected to ("" for the game's server or no connection): its name
  // chooses its settings record, the title and the question before leaving.
  const std::string& plain_world() const { return world_name; }
  // Connected in plain mode: the function keys send none of the game's aliases.
  bool function_keys_send_aliases() override { return world_name.empty(); }
  tag_router& router() { return tags; }
  // Screen-reader mode; the frame gives it its outputs and the shown text.
  screen_reader& reader() { return reader_mode; }
  // The mode's settings and mute list from the character's settings (and the command-line
  // option, which turns the mode on).
  // What the command line asked for in this run.
  void set_options(const command_line_options& given) { options = given; }
  void apply_reader_settings();
  // The player's mute list as edited (one pattern a line): stored, compiled, saved.
  void set_mute_text(const std::string& text);
  tag_dispatcher& dispatch() { return dispatcher; }
  panel_services& services() { return shared; }
  // The clock of the login, command and voting times; tests set their own.
  void set_clock(std::function<time_t()> now) { clock = std::move(now); }
  time_t now() const { return clock(); }
  time_t get_login_time() const { return login_time; }
  time_t get_last_command_time() const { return last_command_time; }

  // config_setting_listener: every setter's change reaches the panels, the layout and the report.
  void setting_stored(setting_id id, int value) override;
  void system_audio_stored(int value) override;
  void status_report_needed() override { game.request_status_report(); }
  bool switch_audio_output(bool on) override { return frame.switch_audio_output(on); }

 private:
  // The main text as output redirection sees it.
  class main_redirect : public redirect_display {
   public:
    main_redirect(text_output& text, main_text_view& view) : text(text), view(view) {}
    text_output& output() override { return text; }
    void suspend_updates() override { view.suspend_updates(); }
    void resume_updates() override { view.resume_updates(); }
    void clear_display() override { view.clear_display(); }
    int get_scroll_position() override { return view.get_scroll_position(); }
    void set_scroll_position(int position) override { view.set_scroll_position(position); }
    void view_end() override { text.follow_end(); }
    void start_color_flash(const char* arguments) override { view.start_color_flash(arguments); }

   private:
    text_output& text;
    main_text_view& view;
  };

  void notify(connection_event event);
  // A tag registered by the named panel was handled: in plain mode a game panel may now show.
  void panel_tag_arrived(const char* name);
  // A whole new set of settings (another character, or the defaults): each panel hears every
  // value, as it would from that setting's setter.
  void announce_settings();
  void register_own_tags();
  void bind_own_keys();

  // automation_host
  void automation_command(const char* text) override { send_command(text, false); }
  void automation_message(const char* text) override;
  void play_sound(const char* name) override;
  void speak(const char* text) override;
  long long now_ms() override;
  void attach_automation();

  // command_host
  text_output& main_text() override { return triggered_main; }
  bool is_connected() override { return game.is_connected(); }
  bool is_playing() override { return game.is_playing(); }
  void send_line(const char* text) override { game.send_line(text); }
  void socket_connect(int port, connect_mode mode) override;
  void connect_address(const game_server_address& address, connect_mode mode) override;
  void drop_connection(const char* message) override { game.drop_connection(message); }
  void accept_server_key() override;
  void send_ping() override { game.send_ping(); }
  void note_command_time() override { last_command_time = clock(); }
  void system_shutdown_handler() override { frame.system_shutdown_handler(); }
  bool password_mode() override;
  bool local_echo() override;
  void echo_written() override { main_output.echo_ended(); }
  bool cmd_separator() override;
  void show_history() override;
  void show_mssp() override;
  void charset_command(const char* argument) override;
  void clear_display() override { main_view.clear_display(); }
  void clear_channel_windows() override;
  void debug_fill() override { main_view.debug_fill(); }
  void reader_command(const char* arguments) override;

  // config_command_host
  int get_setting(int char_config::*field) override;
  void set_setting(int char_config::*field, int value) override;
  void flash_panel(const char* name) override;

  // tag_dispatch_host
  void character_login(const char* name) override;
  // A plain-mode world has no character: its settings go by the world's name.
  void world_login();
  void set_login_state(int state) override { game.set_login_state(state); }
  bool colorflash_enabled() override;
  long long ping_elapsed_ms() override { return game.ping_elapsed_ms(); }

  // game_connection_host
  void ring_bell() override { frame.ring_bell(); }
  void set_password_mode(bool on) override;
  void connect_starting() override;
  void connect_succeeded() override;
  void drop_resetting() override;
  void drop_finished() override;
  known_server_keys& server_keys() override;
  // A newly trusted key must survive a crash: the system file is written whole at once.
  void server_keys_changed() override;
  void fifth_ping() override;

  // command_editor_frame (send_command above)
  bool main_view_held() override { return main_view.is_held(); }
  void main_follow_end() override { main_output.follow_end(); }
  void main_hold_view() override { main_view.hold_view(); }
  void main_page_up() override { main_view.page_up(); }
  void main_page_down() override { main_view.page_down(); }
  void main_scroll_up(int lines) override { main_view.scroll_up(lines); }
  void main_scroll_down(int lines) override { main_view.scroll_down(lines); }
  bool main_has_selection() override { return main_view.has_selection(); }
  void main_reset_selection() override { main_view.reset_selection(); }
  bool channel_following() override;
  void channel_follow_end() override;
  void channel_reset_selection() override;
  bool panel_key(const key_chord& chord) override { return keys.press(chord); }
  int get_setting(setting_id which) override;
  void set_setting(setting_id which, int value) override;
  bool reader_key(const input_key& key) override { return reader_mode.key(key); }
  void command_typed() override { reader_mode.command_sent(); }

  VConfig& config;
  text_output& main_screen;
  reply_line_start main_output{main_screen};
  main_text_view& main_view;
  frame_services& frame;
  player_automation automation{*this};
  triggered_text_output triggered_main{main_output, automation};
  automation_commands automation_cmds{automation, [this](const std::string& line) { triggered_main.output_text(line.c_str()); },
                                      [this] { automation_edited(); }};
  main_redirect main_target{triggered_main, main_view};
  tag_router tags;
  panel_services shared;
  panel_keys keys;
  tag_dispatcher dispatcher{tags, *this, main_target};
  quor_game_connection game{triggered_main, *this, dispatcher};
  command_processor processor{*this};
  std::vector<panel*> panels;
  screen_reader reader_mode;
  // The settings record the --screen-reader option last turned the mode on for.
  std::optional<std::string> option_applied_to;
  command_line_options options;
  std::function<time_t()> clock = [] { return time(nullptr); };
  plain_mode_panels plain_panels;
  // The last connection that stood was in plain mode.
  bool was_plain = false;
  time_t login_time = 0;
  // The characters the server named on this connection: each one is a settings record and a
  // file, so a server may name only a few.
  static const size_t max_names_per_connection = 3;
  std::vector<std::string> names_this_connection;
  bool login_refusal_logged = false;
  std::string world_name;
  // Addresses, not saved as worlds, that "//charset latin1" chose Latin-1 for.
  std::vector<std::string> latin1_addresses;
  time_t last_command_time = 0;
};
