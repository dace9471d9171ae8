// The one connection to the game server: connect and login line, the outgoing buffer, the
// per-tick poll that feeds the stream parser, ping, status report, login state and the
// orderly drop with its message to the player.
#pragma once

#include <chrono>
#include <string>

#include "config/known_server_keys.h"
#include "display/text_output.h"
#include "net/inbound_sink.h"
#include "net/connect_attempt.h"
#include "net/connect_mode.h"
#include "net/game_server_address.h"
#include "net/inbound_pipeline.h"
#include "net/settled_size.h"
#include "net/text_size_source.h"
#include "net/outgoing_buffer.h"
#include "net/quor_tcp_socket.h"
#include "net/status_report.h"
#include "net/stream_parser.h"
#include "util/text_encoding.h"
#include "util/utf8_decoder.h"

// What the connection needs from the main frame around it.
class game_connection_host {
 public:
  virtual ~game_connection_host() = default;
  virtual void ring_bell() = 0;
  // Typed characters hidden while the server does not echo (a password).
  virtual void set_password_mode(bool on) = 0;
  // Before a connect attempt.
  virtual void connect_starting() = 0;
  // After the login line is queued.
  virtual void connect_succeeded() = 0;
  // A drop, before its message is shown: the frame returns to its disconnected look.
  virtual void drop_resetting() = 0;
  // A drop, after its message: reconnect controls and layout.
  virtual void drop_finished() = 0;
  // The servers' keys trusted on first use, and the note that they changed and must be saved.
  virtual known_server_keys& server_keys() = 0;
  virtual void server_keys_changed() = 0;
  // Every fifth ping sent (75 seconds of play): time for the voting reminder check.
  virtual void fifth_ping() {}
};

class quor_game_connection : private stream_sink {
 public:
  enum : int { login_none = 0, login_creating = 1, login_playing = 2, login_logging_off = 3 };
  static const int connect_timeout_ms = connect_attempt::default_connect_timeout_ms;
  static const int read_block_size = 10000;
  // Reading time of one tick at most, so a flood leaves every 20 ms tick time to draw and to
  // take the player's keys; the rest waits for the next tick.
  static constexpr int read_budget_ms = 16;
  // Inflated (MCCP2) bytes per tick at most, and per call of the inflater: with the time budget
  // above, a decompression bomb costs each tick a bounded piece of work and no memory.
  static constexpr int inflate_budget_per_tick = inbound_pipeline::inflate_budget_per_tick;
  static constexpr int inflate_piece = inbound_pipeline::inflate_piece;
  static const char* const client_version;

  // main_text: the client's own messages; inbound: where tags and received text go.
  quor_game_connection(text_output& main_text, game_connection_host& host, inbound_sink& inbound);

  void set_server(const game_server_address& address) { server = address; }
  const game_server_address& get_server() const { return server; }

  // Starts a connect that later ticks carry on. port <= 0: the server's configured port, else
  // 3102. uuid: the client's identity, sent once the connection stands (not in plain mode: a
  // telnet server would take it for a name).
  void socket_connect(int port, const char* uuid, connect_mode mode = connect_mode::session_default);
  // The main text's size in characters, reported to a MUD server that agreed to NAWS. May be null.
  void set_text_size_source(text_size_source* source) { size_source = source; }
  // "//mssp": what the server's MSSP data said, on the main text.
  void show_mssp();
  // Plain mode for the connections that do not choose: the command line's choice.
  void set_plain_by_default(bool on) { plain_by_default = on; }
  // The current (or last) connection reads no tags.
  bool is_plain() const { return parser.is_plain(); }
  bool is_connecting() const { return attempt.in_progress(); }
  // Trusts the key that the last refused handshake showed, saves it and connects again.
  void accept_server_key(const char* uuid);
  void drop_connection(const char* message);
  // One poll per tick; the first one connects.
  void socket_handler(const char* uuid);
  void process_socket_data(const char* bytes, int length);

  void append_outgoing_string(const char* text) { outgoing.append_outgoing_string(text); }
  // A command line, in the server's encoding. False when it cannot be sent in Latin-1: nothing
  // is sent and the player is told which character stopped it.
  bool send_line(const char* text);
  // The player's choice for the server connected to next (or now): from the world's setting or
  // "//charset". CHARSET negotiation may settle another one for a connection.
  void choose_encoding(text_encoding e);
  // "//charset" during a connection: the player's word counts over what CHARSET settled, until
  // the connection ends.
  void override_encoding(text_encoding e);
  text_encoding chosen_encoding() const { return chosen; }
  bool encoding_overridden() const { return overridden; }
  // What the server's text is read as and commands are sent in, now.
  text_encoding encoding() const;
  void end_current_line();
  void reset_parser() { parser.reset_parser(); }
  // The MTTS screen-reader bit in the terminal type the server is told from now on.
  void set_screen_reader(bool on) { parser.telnet().set_screen_reader(on); }

  // Not before the connect attempt has finished: the login line must be the first one queued.
  bool is_connected() { return !attempt.in_progress() && socket.get_state() == quor_tcp_socket::connected; }
  bool is_playing() const { return login_state == login_playing; }
  bool is_creating() const { return login_state == login_creating; }
  int get_login_state() const { return login_state; }
  void set_login_state(int state) { login_state = state; }

  void send_ping();
  long long ping_elapsed_ms() const;
  int get_ping_count() const { return ping_count; }

  void request_status_report() { status_report_needed = true; }
  bool is_status_report_needed() const { return status_report_needed; }
  void send_status_report(const status_report_settings& settings);

  quor_tcp_socket& get_socket() { return socket; }
  // Tests slow the lookup down or shorten its deadline here.
  connect_attempt& get_connect_attempt() { return attempt; }
  const quor_outgoing_buffer& get_outgoing() const { return outgoing; }
  const quor_stream_parser& get_parser() const { return parser; }

 private:
  void text_run(const char* data, int length) override;
  void tag(const char* name, const char* data, int length) override;
  void bell() override;
  void echo(bool on) override;
  void telnet_reply(const char* bytes, int length) override { outgoing.append_bytes(bytes, length); }
  void prompt_end() override;
  // Refreshes the displays written to and shows what the block made the client say.
  void poll_text_size();
  void after_block();
  // A line of the client's own between the server's text, without resetting the parser: a
  // subnegotiation may be split across reads.
  void notice(const char* text);
  // A character cut off by a tag, a telnet command or the end of the connection: its bytes are
  // shown as Latin-1 where the text was going.
  void flush_held_character();
  void write_outgoing();
  void connect_step_done(connect_attempt::outcome outcome);
  void connection_opened();
  void trust_first_use();
  // Marks a host and port the trust store vouched for, so that it cannot fall back to first use.
  void remember_vouched_server();
  void refuse_changed_key();

  text_output& main_text;
  game_connection_host& host;
  inbound_sink& inbound;
  game_server_address server;
  quor_tcp_socket socket;
  connect_attempt attempt{socket};
  std::string login_uuid;
  // The key a refused handshake showed, for the accept command; empty host: none.
  known_server_key refused_key;
  quor_outgoing_buffer outgoing;
  quor_stream_parser parser;
  int login_state = login_none;
  bool connected_seen = false;
  bool first_connect_done = false;
  bool plain_by_default = false;
  bool status_report_needed = false;
  int ping_count = 0;
  bool ping_started = false;
  std::chrono::steady_clock::time_point ping_start;
  // Displays that got text during the current block, refreshed once at its end.
  static const int max_written_outputs = 8;
  text_output* written_outputs[max_written_outputs];
  int written_count = 0;
  inbound_pipeline inbound_bytes{parser};
  text_size_source* size_source = nullptr;
  settled_size text_size;
  bool tls_offer_shown = false;
  text_encoding chosen = text_encoding::utf8;
  bool overridden = false;
  utf8_decoder decoder;
  char decoded[utf8_decoder::max_output(quor_stream_parser::text_run_size)];
  bool not_utf8_logged = false;
};
