/*
 * Owns the single connection to the game server. socket_connect chooses TLS, the server identity
 * and the parser's mode, then hands the lookup and the connect to connect_attempt. socket_handler
 * runs once per tick: it advances that attempt, notices a lost connection and reads the socket
 * within a time budget into inbound_pipeline. The pipeline feeds the parser, whose callbacks
 * (text_run, tag, bell, echo, telnet_reply, prompt_end) arrive here as the stream_sink. Received
 * text is decoded and written to the inbound sink's target, and each display is refreshed once per
 * block in after_block. Outgoing lines are queued through send_line and written at the end of each
 * tick.
 */
#include "net/game_connection.h"

#include <cstdio>
#include <string>

#include "util/debug_log.h"
#include "util/latin1_encoder.h"
#include "util/text_buffer.h"
#include "vandrel_version.h"

const char* const quor_game_connection::client_version = VANDREL_VERSION;

quor_game_connection::quor_game_connection(text_output& main_text, game_connection_host& host, inbound_sink& inbound)
    : main_text(main_text), host(host), inbound(inbound), server(game_server_from_environment()) {}

// The held character is flushed first so that its bytes appear before the newline that ends the
// line.
void quor_game_connection::end_current_line() {
  flush_held_character();
  main_text.follow_end();
  main_text.reset_colors();
  main_text.output_text("\n");
  parser.reset_parser();
}

void quor_game_connection::socket_connect(int port, const char* uuid, connect_mode mode) {
  // A second request while an attempt runs is ignored, so the running attempt's port, uuid and
  // mode stay as they are.
  if (attempt.in_progress()) {
    if (debug_level > 1) debug_log("quor_mw::socket_connect() - a connect is already under way.\n");
    return;
  }
  // For example, port 0 with no configured port takes default_game_port; a positive port is used
  // as given.
  if (port <= 0) port = server.port > 0 ? server.port : default_game_port;
  // A null uuid becomes empty, which the login line then carries as an empty identity.
  login_uuid = uuid ? uuid : "";
  // A MUD server's address (telnet://, telnets://) reads no game tags unless asked to.
  bool plain = mode == connect_mode::plain ||
               (mode == connect_mode::session_default && (plain_by_default || server.is_mud_server()));
  // The socket keeps its TLS choice between connections; asking again would only log a complaint.
  if (server.encrypted() && !socket.ssl_enabled()) socket.enable_ssl();
  if (!server.encrypted() && socket.ssl_enabled()) socket.disable_ssl();
  // The identity and the key store are given before the handshake, so the socket can judge the key
  // the server presents.
  socket.set_server_identity(server.host, port, &host.server_keys());
  host.connect_starting();
  end_current_line();
  main_text.output_text("\n");
  main_text.output_text("Connecting to server...\n");
  // Chosen before the first byte of the connection arrives.
  parser.set_plain(plain);
  // Plain mode is the player saying this is not the game's server, whatever the address form:
  // such a server gets the options MUD clients take part in. The game's tags mode keeps refusing.
  parser.set_negotiating(plain || server.is_mud_server());
  if (plain) main_text.output_text("Plain mode: every ';' is text; the game's tags and login line are not used.\n");
  // Shown for every unencrypted connection, in plain mode as well as game mode.
  if (!server.encrypted())
    main_text.output_text("This connection is not encrypted: anyone on the way can read it, passwords included.\n");
  main_text.refresh();
  // The lookup, the connect and the handshake go on in later ticks; the window stays usable.
  connect_step_done(attempt.start(server.host, port));
}

void quor_game_connection::connect_step_done(connect_attempt::outcome outcome) {
  // Only a final outcome does anything; idle and pending wait for the next tick.
  switch (outcome) {
    case connect_attempt::idle:
    case connect_attempt::pending:
      return;
    case connect_attempt::lookup_failed:
      drop_connection("Unable to look up address for game server.");
      main_text.refresh();
      return;
    case connect_attempt::connect_failed:
      // A changed or no longer vouched key takes the refusal path, which closes and drops on its
      // own and shows its warning instead of the generic message.
      if (socket.get_server_identity().verdict == server_trust::key_changed ||
          socket.get_server_identity().verdict == server_trust::vouching_lost) {
        refuse_changed_key();
        return;
      }
      socket.close();
      drop_connection("Unable to connect to server.");
      main_text.refresh();
      return;
    case connect_attempt::connected:
      connection_opened();
      return;
  }
}

// Clears every per-connection state: queued bytes, compressed leftovers, a half-decoded character,
// the TLS offer note and the //charset override. Nothing from the previous connection carries
// over.
void quor_game_connection::connection_opened() {
  if (debug_level > 1) debug_log("quor_mw::socket_connect() - socket connect ok.\n");
  trust_first_use();
  parser.set_text_state();
  outgoing.clear();
  inbound_bytes.stop();
  tls_offer_shown = false;
  decoder.reset();
  not_utf8_logged = false;
  overridden = false;
  parser.telnet().connection_start(server.encrypted());
  // The size the window settled at before the connection, told when the server agrees to NAWS.
  parser.telnet().window_size(text_size.columns(), text_size.lines(), *this);
  // %.64s caps the uuid, and snprintf truncates rather than overflows the 160-byte buffer.
  if (!parser.is_plain()) {
    char login[160];
    snprintf(login, sizeof login, "_vClient %.64s %s", login_uuid.c_str(), client_version);
    // Sent through send_line in the current encoding, and queued before connect_succeeded tells
    // the host.
    send_line(login);
  }
  main_text.refresh();
  host.connect_succeeded();
}

void quor_game_connection::trust_first_use() {
  const server_identity& identity = socket.get_server_identity();
  // A key the trust store vouched for is recorded, and a first-use key is stored; any other
  // verdict leaves the store unchanged.
  if (identity.verdict == server_trust::trusted_by_store) {
    remember_vouched_server();
    return;
  }
  if (identity.verdict != server_trust::first_use) return;
  // Kept only now that the handshake proved the server holds the key's private half.
  if (!host.server_keys().store(identity.host.c_str(), identity.port, identity.presented.c_str())) return;
  host.server_keys_changed();
  text_buffer line;
  line.append_format("First connection to %.255s port %d: its key %s is now trusted.\n", identity.host.c_str(),
                     identity.port, identity.presented.c_str());
  main_text.output_text(line.contents());
}

void quor_game_connection::remember_vouched_server() {
  const server_identity& identity = socket.get_server_identity();
  const known_server_key* known = host.server_keys().entry(identity.host.c_str(), identity.port);
  // No rewrite is needed when the key is already recorded as vouched with the same fingerprint, so
  // server_keys_changed fires only on a real change.
  if (known && known->vouched_by_authority && known->fingerprint == identity.presented) return;
  if (!host.server_keys().store(identity.host.c_str(), identity.port, identity.presented.c_str(), true)) return;
  host.server_keys_changed();
}

void quor_game_connection::refuse_changed_key() {
  const server_identity& identity = socket.get_server_identity();
  refused_key.host = identity.host;
  refused_key.port = identity.port;
  refused_key.fingerprint = identity.presented;
  if (debug_level > 0)
    debug_log("Warning in quor_mw::socket_connect() - server '%.255s' port %d showed key %s instead of %s; refused.\n",
              identity.host.c_str(), identity.port, identity.presented.c_str(), identity.trusted.c_str());
  // The trusted key and the verdict are taken out before close and drop_connection run.
  // refused_key already holds the rest, so the message below never reads the identity again.
  std::string trusted = identity.trusted;
  bool vouching_lost = identity.verdict == server_trust::vouching_lost;
  socket.close();
  // The drop comes first, so the key warning follows the drop's own message.
  drop_connection("Connection refused: the game server's key has changed.");

  text_buffer text;
  text.append_format(
      "WARNING: the server at %.255s port %d showed a different key from the one trusted before. Someone may "
      "be posing as the game server to read your password, or the game's operators may have replaced the "
      "server's key. Nothing was sent to it.\n",
      refused_key.host.c_str(), refused_key.port);
  text.append_format("  Key trusted before: %s\n  Key shown now:      %s\n", trusted.c_str(),
                     refused_key.fingerprint.c_str());
  if (vouching_lost)
    text.append("  The system's certificate authorities vouched for this server before and do not now.\n");
  main_text.output_text(text.contents());
  main_text.output_text("Only if you are sure the new key is genuine, type '");
  main_text.set_colors(1, 0x33);
  main_text.output_text("//acceptkey");
  main_text.set_colors(0, 0x37);
  main_text.output_text("' to trust it and connect again.\n");
  main_text.output_text("\n");
  main_text.refresh();
}

void quor_game_connection::accept_server_key(const char* uuid) {
  end_current_line();
  // An empty host means no handshake has been refused since the last accept.
  if (refused_key.host.empty()) {
    main_text.output_text("There is no refused server key to accept.\n");
    main_text.refresh();
    return;
  }
  known_server_key accepted = refused_key;
  // The refused key is cleared before storing, so a repeated //acceptkey finds nothing to accept
  // even if storing failed.
  refused_key = known_server_key();
  if (!host.server_keys().store(accepted.host.c_str(), accepted.port, accepted.fingerprint.c_str())) {
    main_text.output_text("The new key could not be stored.\n");
    main_text.refresh();
    return;
  }
  host.server_keys_changed();
  text_buffer line;
  line.append_format("The key %s is now trusted for %.255s port %d.\n", accepted.fingerprint.c_str(),
                     accepted.host.c_str(), accepted.port);
  main_text.output_text(line.contents());
  main_text.refresh();
  // The reconnect happens only when nothing is connected or connecting. It keeps the last
  // connection's mode: plain stays plain, and anything else uses the game's tags, not the session
  // default.
  if (!is_connected() && !attempt.in_progress())
    socket_connect(accepted.port, uuid, parser.is_plain() ? connect_mode::plain : connect_mode::game);
}

void quor_game_connection::drop_connection(const char* message) {
  // A held character is shown before teardown, and the attempt is cancelled before the socket
  // closes so that a pending connect cannot continue on it.
  flush_held_character();
  attempt.cancel();
  socket.close();
  parser.set_text_state();
  inbound_bytes.stop();
  outgoing.clear();
  // A drop the client asked for must not be reported again as a lost connection by the next tick.
  connected_seen = false;
  // The panels reset by the host see a client that is no longer playing.
  login_state = login_none;
  host.drop_resetting();

  main_text.reset_colors();
  main_text.output_text("\n");
  main_text.output_text("\n");
  // A null message prints an empty line in its place.
  main_text.output_text(message ? message : "");
  main_text.output_text("\n");
  main_text.output_text("\n");
  main_text.output_text("To log in again, type '");
  main_text.set_colors(1, 0x33);
  main_text.output_text("connect");
  main_text.set_colors(0, 0x37);
  main_text.output_text("' or use the ");
  main_text.set_colors(1, 0x33);
  main_text.output_text("File / Connect");
  main_text.set_colors(0, 0x37);
  main_text.output_text(" menu option.\n");
  main_text.output_text("\n");
  main_text.refresh();

  host.drop_finished();
}

void quor_game_connection::socket_handler(const char* uuid) {
  // The size settles whether or not a connection stands, so a new one can report it at once.
  poll_text_size();
  // The first tick connects with port 0, meaning the configured or default port.
  if (!first_connect_done) {
    socket_connect(0, uuid);
    first_connect_done = true;
  }
  if (attempt.in_progress()) {
    connect_step_done(attempt.advance());
    // On the tick the attempt ends, execution falls through, and connected_seen is set below once
    // the socket reports connected.
    if (attempt.in_progress()) return;
  }
  int state = socket.get_state();
  // Only after one tick has seen the socket connected does a different state count as lost; since
  // drop clears the flag, a failed attempt is never reported as lost.
  if (!connected_seen) {
    if (state == quor_tcp_socket::connected) connected_seen = true;
    return;
  }
  if (state != quor_tcp_socket::connected) {
    if (debug_level > 0) debug_log("quor_mw::socket_handler() - abnormal connection failure?\n");
    drop_connection("Connection to server lost.");
    return;
  }

  // With read_budget_ms at 16, reads started at t stop at t+16 ms, leaving part of a 20 ms tick
  // free.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(read_budget_ms);
  inbound_bytes.start_tick(deadline);
  // Compressed bytes left from the last tick come first; while some remain nothing more is read,
  // so the kernel's buffer, not the client's memory, holds the rest.
  if (inbound_bytes.has_work()) {
    written_count = 0;
    bool drained = inbound_bytes.drain(*this);
    after_block();
    if (socket.get_state() != quor_tcp_socket::connected) return;
    // When the budget is spent on leftovers, nothing new is read this tick, but queued replies
    // still go out.
    if (!drained) {
      write_outgoing();
      return;
    }
  }
  char block[read_block_size];
  for (;;) {
    int count = socket.nonblocking_read(block, sizeof block);
    // Zero means no more bytes are available now, not a closed connection.
    if (count == 0) break;
    if (count < 0) {
      // A read error of 0 with a negative count is reported as the server closing; any other error
      // as a lost connection.
      drop_connection(socket.get_read_error() == 0 ? "Connection closed by server." : "Connection to server lost.");
      return;
    }
    process_socket_data(block, count);
    // A tag may have ended the connection; its drop already told the player.
    if (socket.get_state() != quor_tcp_socket::connected) return;
    // Reading stops once inflated work is left over, so that leftover is handled first next tick.
    if (inbound_bytes.has_work() || std::chrono::steady_clock::now() >= deadline) break;
  }
  // Written after reading, so telnet replies and lines queued by this tick's data go out in the
  // same tick.
  write_outgoing();
}

void quor_game_connection::write_outgoing() {
  if (outgoing.size() == 0) return;
  int written = socket.nonblocking_write(outgoing.data(), outgoing.size());
  if (written < 0) {
    drop_connection("Connection to server lost.");
    return;
  }
  // A partial write drops only the bytes written; the rest waits for the next tick.
  outgoing.consume(written);
}

void quor_game_connection::process_socket_data(const char* bytes, int length) {
  written_count = 0;
  inbound_bytes.feed(bytes, length, *this);
  // Draining stays within the pipeline's per-tick budget; what remains is picked up by
  // socket_handler.
  if (inbound_bytes.has_work()) inbound_bytes.drain(*this);
  after_block();
}

void quor_game_connection::after_block() {
  // Each display written during the block is refreshed once here rather than once per text run.
  for (int i = 0; i < written_count; i++) written_outputs[i]->refresh();
  written_count = 0;
  if (inbound_bytes.take_corruption())
    notice("The server's compressed data was corrupt; the connection goes on without compression.\n");
  telnet_negotiator& telnet = parser.telnet();
  // The encrypted-connection offer is made at most once per connection, only on an unencrypted
  // one, and only after an MSSP update.
  if (!telnet.take_mssp_update() || server.encrypted() || tls_offer_shown) return;
  int port = telnet.mssp().tls_port();
  if (port <= 0) return;
  tls_offer_shown = true;
  // The offered address is the current server with the telnets scheme and the TLS port that MSSP
  // reported.
  game_server_address encrypted = server;
  encrypted.scheme = server_scheme::telnets;
  char address[300];
  format_server_address(encrypted, port, address, sizeof address);
  text_buffer line;
  line.append_format("This server also offers an encrypted connection: type 'connect %s' to use it.\n", address);
  notice(line.contents());
}

void quor_game_connection::notice(const char* text) {
  // Displays written so far in the block are refreshed first, so the server's text shows ahead of
  // the notice.
  for (int i = 0; i < written_count; i++) written_outputs[i]->refresh();
  main_text.follow_end();
  main_text.reset_colors();
  main_text.output_text("\n");
  main_text.output_text(text);
  main_text.refresh();
}

void quor_game_connection::poll_text_size() {
  int columns = 0, lines = 0;
  if (!size_source || !size_source->text_size(&columns, &lines)) return;
  // Only a size that text_size reports as new is passed on; the negotiator tells it to a server
  // that agreed to NAWS.
  if (text_size.poll(columns, lines)) parser.telnet().window_size(text_size.columns(), text_size.lines(), *this);
}

void quor_game_connection::prompt_end() {
  flush_held_character();
  text_output& output = inbound.text_target();
  // A prompt without a newline is shown at once instead of waiting for the rest of its line.
  if (output.has_partial_line()) output.flush_partial_line();
}

void quor_game_connection::show_mssp() {
  end_current_line();
  const mssp_table& mssp = parser.telnet().mssp();
  if (mssp.entries().empty()) {
    main_text.output_text("The server has sent no MSSP (server status) data on this connection.\n");
    main_text.refresh();
    return;
  }
  main_text.output_text("Server status (MSSP):\n");
  for (const auto& entry : mssp.entries()) {
    text_buffer line;
    line.append_format("  %-20s %s\n", entry.first.c_str(), entry.second.c_str());
    main_text.output_text(line.contents());
  }
  main_text.refresh();
}

text_encoding quor_game_connection::encoding() const {
  text_encoding agreed;
  // Precedence: a //charset override wins, then a CHARSET agreement, then the chosen encoding. For
  // example, with Latin-1 agreed and no override, Latin-1 is used.
  if (!overridden && parser.telnet().charset_agreed(&agreed)) return agreed;
  return chosen;
}

void quor_game_connection::override_encoding(text_encoding e) {
  choose_encoding(e);
  overridden = true;
}

void quor_game_connection::choose_encoding(text_encoding e) {
  chosen = e;
  // The negotiator also learns the choice, for the CHARSET requests it answers.
  parser.telnet().set_chosen_encoding(e);
}

bool quor_game_connection::send_line(const char* text) {
  // UTF-8 lines pass through unchanged. Otherwise the first character with no Latin-1 form stops
  // the whole line, and nothing is queued.
  if (encoding() == text_encoding::utf8) {
    outgoing.send_line(text);
    return true;
  }
  std::string latin1;
  uint32_t unsendable = 0;
  if (!utf8_to_latin1(text, latin1, &unsendable)) {
    std::string message = "Not sent: " + describe_character(unsendable) +
                          " cannot be sent to this server in Latin-1 (see //charset).\n";
    notice(message.c_str());
    return false;
  }
  outgoing.send_line(latin1.c_str());
  return true;
}

void quor_game_connection::flush_held_character() {
  if (!decoder.has_pending()) return;
  int n = decoder.flush(decoded);
  inbound.text_target().display_socket_data(decoded, n);
}

void quor_game_connection::text_run(const char* data, int length) {
  text_output* output = &inbound.text_target();
  text_encoding now = encoding();
  // When the encoding changes mid-stream, held bytes are flushed in the old encoding before the
  // decoder switches.
  if (decoder.encoding() != now) {
    flush_held_character();
    decoder.set_encoding(now);
  }
  int n = decoder.decode(data, length, decoded);
  if (n > 0) output->display_socket_data(decoded, n);
  // Logged at most once per connection; connection_opened clears the flag.
  if (decoder.take_fallback_count() > 0 && !not_utf8_logged) {
    not_utf8_logged = true;
    if (debug_level > 1)
      debug_log("Warning in quor_game_connection::text_run(), the server's text is not all UTF-8 (near byte %lld); "
                "such bytes are shown as Latin-1.\n",
                (long long)parser.bytes_seen());
  }
  // Each display is listed once. A ninth distinct display is refreshed at once instead of being
  // listed.
  for (int i = 0; i < written_count; i++)
    if (written_outputs[i] == output) return;
  if (written_count < max_written_outputs)
    written_outputs[written_count++] = output;
  else
    output->refresh();
}

void quor_game_connection::tag(const char* name, const char* data, int length) {
  // A cut-off character is shown before the tag acts.
  flush_held_character();
  inbound.process_tagged_data(name, data, length);
}

void quor_game_connection::bell() {
  flush_held_character();
  host.ring_bell();
}

void quor_game_connection::echo(bool on) {
  flush_held_character();
  // Echo off from the server turns password mode on.
  host.set_password_mode(!on);
}

void quor_game_connection::send_ping() {
  // Pings are sent only while playing; with a count of 5, 10, 15 and so on, the host's fifth_ping
  // runs.
  if (!is_playing()) return;
  send_line("vcping");
  ping_start = std::chrono::steady_clock::now();
  ping_started = true;
  ping_count++;
  if (ping_count % 5 == 0) host.fifth_ping();
}

long long quor_game_connection::ping_elapsed_ms() const {
  // Before the first ping, the elapsed time is 0.
  if (!ping_started) return 0;
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - ping_start).count();
}

void quor_game_connection::send_status_report(const status_report_settings& settings) {
  // The request is cleared before sending, so a report that cannot be sent in Latin-1 is not
  // retried by itself.
  status_report_needed = false;
  char line[64];
  build_status_report(settings, line, sizeof line);
  send_line(line);
}
