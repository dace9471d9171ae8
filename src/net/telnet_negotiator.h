// The telnet options the client takes part in with a MUD server (a telnet:// or telnets://
// address): one RFC 1143 state per option, the answers to the server's requests, and the
// subnegotiations of TTYPE (with the MTTS cycle), NAWS, CHARSET, MSSP and MCCP2. The client
// starts no negotiation itself: it answers what the server offers, as MUD clients do. The
// game's own server is never spoken to here (the stream parser keeps its old, silent rules).
#pragma once

#include <cstdint>

#include "net/mssp_table.h"
#include "net/telnet_option_state.h"
#include "util/text_encoding.h"

class stream_sink;

class telnet_negotiator {
 public:
  // MTTS bits (the third TTYPE answer, "MTTS <sum>").
  enum : int {
    mtts_ansi = 1,
    mtts_vt100 = 2,
    mtts_utf8 = 4,
    mtts_256_colors = 8,
    mtts_screen_reader = 64,
    mtts_truecolor = 256,
    mtts_tls = 2048,
  };
  // The text path decodes UTF-8; MTTS says so unless the player chose Latin-1 for the server.
  static constexpr bool reports_utf8 = true;
  static const char* const client_name;
  static const char* const terminal_type;
  // Agreements an option may go through on one connection before the client stops answering
  // it: a server that flips an option forever gets bounded work.
  static constexpr int max_changes_per_option = 32;

  // A new connection: every option off, the TTYPE cycle from its start, no MSSP data.
  void connection_start(bool encrypted);
  void set_screen_reader(bool on) { screen_reader = on; }
  // The player's choice for this server: with Latin-1, CHARSET accepts only ISO-8859-1 and MTTS
  // does not claim UTF-8. Kept across connections.
  void set_chosen_encoding(text_encoding e) { chosen = e; }
  int mtts_bits() const;

  // IAC verb option from the server.
  void receive(unsigned char verb, unsigned char option, stream_sink& sink);
  // IAC SB option data IAC SE, data unescaped.
  void subnegotiation(unsigned char option, const unsigned char* data, int length, stream_sink& sink);
  // The main text's size in characters; sent when NAWS is agreed and it differs from the last
  // report. Sizes below 1 are never sent.
  void window_size(int columns, int lines, stream_sink& sink);

  // IAC SB COMPRESS2 IAC SE arrived: what follows is compressed. Cleared by the call.
  bool take_compress_start();
  // The compressed stream was corrupt: ask the server to stop (IAC DONT COMPRESS2).
  void refuse_compression(stream_sink& sink);

  const telnet_option_state& option(unsigned char number) const { return options[number]; }
  const mssp_table& mssp() const { return server_status; }
  // MSSP arrived since the last call (for the TLS offer). Cleared by the call.
  bool take_mssp_update();
  bool charset_utf8() const { return agreed == agreed_utf8; }
  // CHARSET settled the encoding on this connection (into *e); false when it did not.
  bool charset_agreed(text_encoding* e) const;

 private:
  static bool agree_him(unsigned char option);
  static bool agree_us(unsigned char option);
  void send_verb(unsigned char verb, unsigned char option, stream_sink& sink);
  void send_subnegotiation(unsigned char option, const unsigned char* data, int length, stream_sink& sink);
  void send_window_size(stream_sink& sink);
  void answer_ttype(stream_sink& sink);
  void answer_charset(const unsigned char* data, int length, stream_sink& sink);

  telnet_option_state options[256];
  unsigned char changes[256] = {};
  bool refused[256][2] = {};
  bool loop_logged = false;
  bool encrypted = false;
  bool screen_reader = false;
  int ttype_step = 0;
  int columns = 0, lines = 0;
  int sent_columns = 0, sent_lines = 0;
  bool compress_start = false;
  bool mssp_updated = false;
  enum : int { agreed_none, agreed_utf8, agreed_latin1 };
  int agreed = agreed_none;
  text_encoding chosen = text_encoding::utf8;
  mssp_table server_status;
};
