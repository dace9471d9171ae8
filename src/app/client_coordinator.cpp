/*
 * Ties the settings, the tag router, the key bindings, the panels and the game connection together
 * for one run of the client. The constructor registers the coordinator's own tags and keys and
 * fills the shared services with callbacks into itself. add_panel then lets each panel register
 * its tags and keys through a panel_context, and picks up what that panel put into the shared
 * services. Connection stages go through connect_starting, connect_succeeded, world_login or
 * character_login, drop_resetting and drop_finished, and each calls notify, so the panels hear
 * them in the order they were added. Setting changes reach the panels the same way through
 * setting_stored, and announce_settings pushes a newly selected character record to all of them.
 */
#include "app/client_coordinator.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>

#include "app/command_line.h"
#include "app/plain_mode_panels.h"
#include "app/vote_menu.h"
#include "app/vote_reminder.h"
#include "app/world_connect.h"
#include "config/settings_table.h"
#include "config/vconfig.h"
#include "config/world_settings.h"
#include "util/debug_log.h"
#include "util/words.h"

client_coordinator::client_coordinator(VConfig& config, text_output& main_text, main_text_view& main_view,
                                       frame_services& frame)
    : config(config),
      main_screen(main_text),
      main_view(main_view),
      frame(frame),
      reader_mode((size_t)(config.get_scrollback_lines() > 0 ? config.get_scrollback_lines() : 1)) {
  register_own_tags();
  bind_own_keys();
  reader_mode.attach(tags);
  // These callbacks live in shared, which remove_panels replaces with a fresh panel_services, so
  // they are emptied along with whatever the panels added.
  shared.send_command = [this](const char* text, bool echo) { send_command(text, echo); };
  shared.connected = [this] { return game.is_connected(); };
  // True only while the connection is both plain and connected.
  shared.plain_connection = [this] { return game.is_plain() && game.is_connected(); };
  shared.popup_text = [this](const std::string& popup, const char* text, int length) {
    reader_mode.popup_text(popup, text, length);
  };
  shared.channel_text = [this](const char* channel, const char* data, int length) {
    reader_mode.channel_text(channel, data, length);
  };
  processor.set_automation(&automation, &automation_cmds);
  // Needed after set_automation so the processor's automation already has the current record's
  // rules.
  attach_automation();
}

void client_coordinator::attach_automation() {
  char_config* current = config.current_char_cfg();
  // With no character record selected, the automation gets nullptr.
  automation.attach(current ? &current->automation : nullptr);
}

void client_coordinator::automation_edited() {
  automation.rules_changed();
  // Saved at once: the player's rules should not wait for the five-minute save.
  config.save_current_char_config();
}

void client_coordinator::automation_message(const char* text) {
  // The message stands on a line of its own, with a newline before and after, and the refresh
  // makes it show at once.
  triggered_main.output_text("\n");
  triggered_main.output_text(text);
  triggered_main.output_text("\n");
  triggered_main.refresh();
}

void client_coordinator::play_sound(const char* name) {
  // Plays a sound by passing its name as the data of a "sound" tag to process_tagged_data.
  process_tagged_data("sound", name, (int)strlen(name));
}

// A trigger's speech goes through the screen-reader mode, which decides whether it is heard.
void client_coordinator::speak(const char* text) { reader_mode.speak_for_trigger(text); }

void client_coordinator::apply_reader_settings() {
  // The option turns the mode on once for each record of settings that comes in (the player may
  // still switch it off); applied here too, since the frame may not listen to the setters yet.
  const char_config* record = config.current_char_cfg();
  // option_applied_to holds the last record's name, so the command-line option turns the mode on
  // at most once per record: when record "A" arrives with the setting at 0, it is set to 1; if the
  // player then switches it off, a later call sees the same name and leaves it off.
  if (options.screen_reader && record && option_applied_to != record->name) {
    option_applied_to = record->name;
    if (!config.get_screen_reader()) config.set_screen_reader(1);
  }
  screen_reader::options wanted;
  // With the option given but no record yet, the mode is active even though the stored setting may
  // be 0.
  wanted.active = config.get_screen_reader() != 0 || (options.screen_reader && !record);
  wanted.speech = config.get_reader_speech() != 0;
  wanted.when_unfocused = config.get_reader_unfocused() != 0;
  wanted.interrupt = config.get_reader_interrupt() != 0;
  reader_mode.set_options(wanted);
  game.set_screen_reader(wanted.active);
  std::vector<std::string> errors;
  // Without a record the mute patterns are set to an empty list; each rejected pattern comes back
  // as an error, logged only above debug level 1.
  reader_mode.set_mute_patterns(record ? record->automation.muted : std::vector<std::string>(), &errors);
  for (const std::string& error : errors)
    if (debug_level > 1) debug_log("Warning in client_coordinator::apply_reader_settings(), mute pattern %.200s\n", error.c_str());
}

void client_coordinator::set_mute_text(const std::string& text) {
  char_config* current = config.current_char_cfg();
  // With no record selected the text is dropped and nothing is saved.
  if (!current) return;
  current->automation.muted = mute_patterns_from_text(text);
  apply_reader_settings();
  config.save_current_char_config();
}

long long client_coordinator::now_ms() {
  // A steady clock, so the value only means something as a difference between two calls.
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

client_coordinator::~client_coordinator() { remove_panels(); }

// The tags of the configuration and the menus; the panels register the rest.
void client_coordinator::register_own_tags() {
  tags.on("uuid", [this](const tag_data& tag) { config.set_uuid(tag.data); });
  tags.on("config", [this](const tag_data& tag) { config_cmd_process(tag.data, *this); });
  tags.on_prefixed("votemenu", [this](const tag_data& tag) {
    // The tag name minus its "votemenu" prefix is passed on, so a tag "votemenu2" gives "2"; the
    // frame's menu is rebuilt afterwards.
    setup_vote_menu(config, tag.name + strlen("votemenu"), tag.data);
    frame.rebuild_vote_menu();
  });
}

// The main text is the coordinator's own; its scrollbar switch sits among the panels' keys.
void client_coordinator::bind_own_keys() {
  // Toggles: any nonzero value becomes 0, and 0 becomes 1.
  keys.bind("main_text.scrollbar", {'9', true},
            [this] { config.set_mw_scrollbar_enable(config.get_mw_scrollbar_enable() ? 0 : 1); });
}

void client_coordinator::add_panel(panel& p) {
  panels.push_back(&p);
  const char* name = p.name();
  // The hook is set only around attach and cleared right after, so it carries this panel's name
  // and no other panel's.
  tags.set_handled_hook([this, name] { panel_tag_arrived(name); });
  panel_context context{tags, shared, config, keys};
  p.attach(context);
  tags.set_handled_hook(nullptr);
  // Read again after every panel, because any panel's attach may have filled shared.popups or
  // shared.channel.
  dispatcher.set_popup_finder(shared.popups);
  dispatcher.set_channel_target(shared.channel);
}

void client_coordinator::remove_panels() {
  panels.clear();
  // keys.clear drops the coordinator's own binding too, hence the rebinding; the dispatcher's
  // targets are cleared so nothing keeps pointing at removed panels.
  shared = panel_services();
  keys.clear();
  bind_own_keys();
  dispatcher.set_popup_finder(nullptr);
  dispatcher.set_channel_target(nullptr);
  dispatcher.reset_redirection();
}

panel* client_coordinator::find_panel(const char* name) const {
  // Linear search by name; the first panel added with that name wins, and nullptr comes back when
  // none matches.
  for (panel* p : panels)
    if (!strcmp(p->name(), name)) return p;
  return nullptr;
}

void client_coordinator::notify(connection_event event) {
  for (panel* p : panels) p->on_connection(event);
}

void client_coordinator::panel_tag_arrived(const char* name) {
  // A relayout happens only when tag_arrived reports true, the connection is plain and the panel
  // is game-only.
  if (plain_panels.tag_arrived(name) && game.is_plain() && panel_is_game_only(name)) frame.relayout();
}

std::vector<panel_placement> client_coordinator::lay_out(int width, int height) const {
  std::vector<layout_request> requests;
  std::vector<bool> withheld;
  requests.reserve(panels.size());
  for (const panel* p : panels) {
    withheld.push_back(!plain_panels.shown(p->name(), game.is_plain()));
    // A withheld panel asks for a default layout_request instead of its own.
    requests.push_back(withheld.back() ? layout_request() : p->wanted());
  }
  std::vector<panel_placement> places = lay_out_panels(width, height, config.get_current_layout(), requests);
  // Flags are matched by index, so placement i must belong to request i, in panel order.
  for (size_t i = 0; i < places.size(); i++) places[i].withheld = withheld[i];
  return places;
}

void client_coordinator::send_status_report_if_needed() {
  // Nothing is sent unless the player is in the game and a report is due.
  if (!game.is_playing() || !game.is_status_report_needed()) return;
  status_report_settings s;
  s.sounds_enabled = config.get_system_audio_enable() != 0;
  s.voting_reminders = config.get_voting_reminders() != 0;
  s.character = &config;
  game.send_status_report(s);
}

void client_coordinator::setting_stored(setting_id id, int value) {
  // The reader options are applied before the panels and the frame hear of the change.
  if (id == setting_id::screen_reader || id == setting_id::reader_speech || id == setting_id::reader_unfocused ||
      id == setting_id::reader_interrupt)
    apply_reader_settings();
  for (panel* p : panels) p->on_setting(id, value);
  frame.setting_changed(id, value);
  // Only rows of the settings table marked relayout trigger one.
  if (setting_of(id).relayout) frame.relayout();
}

void client_coordinator::system_audio_stored(int value) { frame.system_audio_changed(value); }

void client_coordinator::announce_settings() {
  attach_automation();
  // The automation is attached even without a record; only the settings push needs one.
  if (!config.current_char_cfg()) return;
  // Only rows with a nonzero number go to the panels, each with the record's current value.
  for (const setting_row& row : settings_table())
    if (row.number)
      for (panel* p : panels) p->on_setting(row.id, config.get(row.id));
  apply_reader_settings();
}

void client_coordinator::reset_char_config() {
  // When the reset fails, nothing is announced or relaid out.
  if (!config.reset_char_config()) return;
  announce_settings();
  frame.refresh_menu_marks();
  frame.relayout();
  game.request_status_report();
}

void client_coordinator::accept_server_key() { game.accept_server_key(config.get_uuid()); }

known_server_keys& client_coordinator::server_keys() { return config.server_keys(); }

void client_coordinator::server_keys_changed() { config.request_save(); }

void client_coordinator::fifth_ping() {
  vote_reminder_facts facts{game.is_playing(), frame.has_vote_menu(), login_time, last_command_time};
  check_vote_reminder(config, main_output, facts, clock());
}

void client_coordinator::socket_connect(int port, connect_mode mode) {
  game.socket_connect(port, config.get_uuid(), mode);
}

void client_coordinator::connect_address(const game_server_address& address, connect_mode mode) {
  game.set_server(address);
  game.socket_connect(address.port, config.get_uuid(), mode);
}

bool client_coordinator::password_mode() { return shared.password_mode && shared.password_mode(); }

bool client_coordinator::local_echo() { return config.get_local_echo() != 0; }

bool client_coordinator::cmd_separator() { return config.get_cmd_separator() != 0; }

void client_coordinator::show_mssp() { game.show_mssp(); }

void client_coordinator::charset_command(const char* argument) {
  text_output& out = main_output;
  out.follow_end();
  out.reset_colors();
  out.output_text("\n");
  // A null or empty argument skips the change and only reports the current encoding.
  if (argument && *argument) {
    if (word_equal(argument, "latin1") || word_equal(argument, "latin-1") || word_equal(argument, "iso-8859-1")) {
      game.override_encoding(text_encoding::latin1);
    } else if (word_equal(argument, "utf8") || word_equal(argument, "utf-8")) {
      game.override_encoding(text_encoding::utf8);
    } else {
      out.output_text("Usage: //charset [utf8|latin1]\n");
      return;
    }
    // Saved with a world; any other address keeps it until the client ends.
    const game_server_address& server = game.get_server();
    std::string name = world_name_for(config.worlds(), server.host, server.port);
    bool latin1 = game.chosen_encoding() == text_encoding::latin1;
    // A saved world keeps the flag in the system configuration file; any other address only in
    // latin1_addresses.
    int index = config.worlds().find(name.c_str());
    if (index >= 0) {
      config.worlds().set_latin1(index, latin1);
      config.save_system_config_file();
    } else {
      // The name is removed first and added back only for Latin-1, so it appears at most once,
      // choosing UTF-8 forgets it, and the list never grows past 64.
      latin1_addresses.erase(std::remove(latin1_addresses.begin(), latin1_addresses.end(), name), latin1_addresses.end());
      if (latin1 && latin1_addresses.size() < 64) latin1_addresses.push_back(name);
    }
  }
  std::string text = std::string("Text encoding for this server: ") + text_encoding_name(game.encoding());
  text_encoding agreed;
  // The negotiation is credited only when no encoding has been forced by this command.
  if (!game.encoding_overridden() && game.get_parser().telnet().charset_agreed(&agreed))
    text += " (settled by the server's CHARSET negotiation)";
  else if (game.chosen_encoding() == text_encoding::latin1) text += " (chosen)";
  text += ".\n";
  out.output_text(text.c_str());
}

void client_coordinator::show_history() {
  if (!shared.history_listing) return;
  main_output.follow_end();
  main_output.reset_colors();
  main_output.output_text(shared.history_listing().c_str());
  main_output.refresh();
}

void client_coordinator::clear_channel_windows() {
  if (shared.clear_channel_windows) shared.clear_channel_windows();
}

int client_coordinator::get_setting(int char_config::*field) { return config.get_setting(field); }

void client_coordinator::set_setting(int char_config::*field, int value) { config.set_setting(field, value); }

void client_coordinator::flash_panel(const char* name) {
  if (panel* p = find_panel(name))
    p->flash();
  else if (debug_level > 1)
    debug_log("Warning in quor_mw::flash_panel(), no panel '%s'.\n", name);
}

void client_coordinator::connect_world(const world_entry& world) {
  // The world is marked as last used and saved before the connection starts.
  world_target target = world_connect_target(world);
  config.worlds().set_last_used(world.name.c_str());
  config.save_system_config_file();
  connect_address(target.address, target.mode);
}

void client_coordinator::connect_starting() {
  // The encoding is chosen first, and the per-connection login names and refusal flag are reset
  // before the panels hear of the connect.
  choose_server_encoding();
  names_this_connection.clear();
  login_refusal_logged = false;
  plain_panels.forget_tags();
  notify(connection_event::connecting);
}

void client_coordinator::choose_server_encoding() {
  // A saved world's encoding, or what "//charset" chose for the address during this run.
  const game_server_address& server = game.get_server();
  std::string name = world_name_for(config.worlds(), server.host, server.port);
  int index = config.worlds().find(name.c_str());
  // A saved world's own flag overrides latin1_addresses; an unknown address is Latin-1 only if
  // this run's "//charset" chose it.
  bool latin1 = index >= 0 ? config.worlds().entries()[index].latin1
                           : std::find(latin1_addresses.begin(), latin1_addresses.end(), name) != latin1_addresses.end();
  game.choose_encoding(latin1 ? text_encoding::latin1 : text_encoding::utf8);
}

void client_coordinator::connect_succeeded() {
  // A plain world selects its settings record before the panels hear the connection succeed.
  if (game.is_plain()) world_login();
  notify(connection_event::connected);
  // Panels that showed themselves on the connect leave again; after a plain world the game's
  // panels come back.
  if (game.is_plain() || was_plain) frame.relayout();
  // Kept for the next connection, so leaving a plain world relays out the game's panels.
  was_plain = game.is_plain();
}

void client_coordinator::world_login() {
  const server_identity& server = game.get_socket().get_server_identity();
  world_name = world_name_for(config.worlds(), server.host.c_str(), server.port);
  std::string title = "Vandrel - World " + world_name;
  frame.set_title(title.c_str());
  config.select_char_config(world_settings_name(world_name).c_str(), earlier_world_settings_name(world_name).c_str());
  if (config.worlds().find(world_name.c_str()) >= 0) config.worlds().set_last_used(world_name.c_str());
  announce_settings();
  frame.refresh_menu_marks();
  frame.relayout();
}

void client_coordinator::character_login(const char* name) {
  // An empty name skips both the name check and the record switch. A name already seen on this
  // connection always passes; once max_names_per_connection distinct names are held, a new name is
  // refused before login, and the warning is logged once per connection because connect_starting
  // clears login_refusal_logged.
  if (*name &&
      std::find(names_this_connection.begin(), names_this_connection.end(), name) == names_this_connection.end()) {
    if (names_this_connection.size() >= max_names_per_connection) {
      if (!login_refusal_logged && debug_level > 0)
        debug_log(
            "Warning in quor_mw::process_tagged_data(), the server already named %zu characters on this connection; "
            "login '%.40s' and any further new names refused.\n",
            names_this_connection.size(), name);
      login_refusal_logged = true;
      return;
    }
    names_this_connection.push_back(name);
  }
  if (*name) {
    std::string title = std::string("Vandrel - Player ") + name;
    frame.set_title(title.c_str());
    config.select_char_config(name);
    announce_settings();
    frame.refresh_menu_marks();
  }
  // Kept for the vote reminder, which fifth_ping passes along with the last command's time.
  login_time = clock();
  game.set_login_state(quor_game_connection::login_playing);
  notify(connection_event::playing);
  frame.relayout();
  game.request_status_report();
}

bool client_coordinator::colorflash_enabled() { return config.get_colorflash_enable() != 0; }

void client_coordinator::set_password_mode(bool on) {
  if (debug_level > 2) debug_log("quor_mw - password mode %s.\n", on ? "on" : "off");
  if (shared.set_password_mode) shared.set_password_mode(on);
}

// Everything the server drove goes back to its disconnected look; the popup windows go with
// the connection, so nothing may keep pointing at them.
void client_coordinator::drop_resetting() {
  frame.set_title("Vandrel");
  world_name.clear();
  // Redirection is reset before the panels hear of the drop, so no diversion still targets a popup
  // window.
  dispatcher.reset_redirection();
  notify(connection_event::dropping);
}

void client_coordinator::drop_finished() {
  notify(connection_event::dropped);
  frame.relayout();
}

bool client_coordinator::channel_following() { return shared.channel_following && shared.channel_following(); }

void client_coordinator::channel_follow_end() {
  if (shared.channel_follow_end) shared.channel_follow_end();
}

void client_coordinator::channel_reset_selection() {
  if (shared.channel_reset_selection) shared.channel_reset_selection();
}


int client_coordinator::get_setting(setting_id which) {
  // The text font size is the program's, not the character's.
  if (which == setting_id::font_size) return config.get_default_font_size();
  return config.get(which);
}

void client_coordinator::set_setting(setting_id which, int value) {
  if (which == setting_id::font_size) {
    // The frame steps the font by the difference: with a default of 12, a value of 14 gives a step
    // of +2, and config.set is never called for it.
    frame.step_text_font_size(value - config.get_default_font_size());
    return;
  }
  config.set(which, value);
}
