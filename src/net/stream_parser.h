// Separates the game server's byte stream into text runs, telnet echo switches, the bell
// and semicolon-framed tags. Byte-at-a-time, with all state here, so a stream may be split
// into reads anywhere. A ';' inside an ANSI escape (ESC [ 1 ; 31 m) is text, never a tag; in
// plain mode (a server that does not speak the game's tags) every ';' is text.
#pragma once

#include <cstdint>
#include <vector>

#include "net/stream_fault_log.h"
#include "net/stream_sink.h"
#include "net/telnet_negotiator.h"

class quor_stream_parser {
 public:
  enum : int {
    state_text = 1,
    state_telnet_command = 10,
    state_telnet_option = 11,
    // Negotiating with a MUD server only: IAC SB option data IAC SE.
    state_subnegotiation_option = 12,
    state_subnegotiation_data = 13,
    state_subnegotiation_iac = 14,
    state_tag_keyword = 20,
    state_start_name = 21,
    state_end_name = 22,
    state_tag_data = 23,
    state_bare_name = 30,
    // Still text: an ESC was seen, or an ESC [ whose parameters are being read.
    state_escape = 40,
    state_escape_parameters = 41,
  };
  static const int text_run_size = 2560;
  static const int name_size = 64;
  static const int data_size = 15000;
  // A subnegotiation keeps at most this much; past it the rest is dropped up to its IAC SE, but
  // only for as much again: one whose IAC SE was lost then gives the stream back as text.
  static constexpr int subnegotiation_size = 1 << 20;

  quor_stream_parser();
  // Returns the bytes parsed: all of them, or fewer when a MUD server's IAC SB COMPRESS2 IAC SE
  // ended among them (take_compress_start() then says so; the rest is compressed).
  int process_socket_data(const char* bytes, int length, stream_sink& sink);
  // Back to text with no tag open.
  void reset_parser();
  // Back to text, keeping the tag names (what a connect or a drop does). It also ends the
  // connection's fault counts and byte positions.
  void set_text_state();
  int get_state() const { return state; }
  // Plain mode: no tags at all, every ';' is text. Kept across resets and connections.
  void set_plain(bool on) { plain = on; }
  bool is_plain() const { return plain; }
  // Negotiating: the server is a MUD server (telnet:// or telnets://) whose telnet options the
  // client takes part in; otherwise the game server's rules (refuse once, answer no echo
  // changes but DO/DONT ECHO, read no subnegotiations). Kept across resets.
  void set_negotiating(bool on) { negotiating = on; }
  bool is_negotiating() const { return negotiating; }
  telnet_negotiator& telnet() { return negotiator; }
  const telnet_negotiator& telnet() const { return negotiator; }
  // The stream turned compressed at the point where the last call stopped. Cleared by the call.
  bool take_compress_start();
  // Bytes parsed since the last connect or drop.
  int64_t bytes_seen() const { return position; }
  const stream_fault_log& faults() const { return fault_log; }

 private:
  class run;
  void in_text(unsigned char c, run& text);
  void in_telnet_option(unsigned char c, run& text, stream_sink& sink);
  void in_telnet_command(unsigned char c, stream_sink& sink);
  void add_to_subnegotiation(unsigned char c);
  void end_subnegotiation(stream_sink& sink);
  void refuse_once(unsigned char verb, unsigned char option, stream_sink& sink);
  void in_tag_keyword(unsigned char c, run& text);
  void in_start_name(unsigned char c);
  void in_end_name(unsigned char c);
  void in_tag_data(unsigned char c, stream_sink& sink);
  void in_bare_name(unsigned char c, stream_sink& sink);
  // Adds a byte to a name; false (after the warning) when the name would pass 63 bytes.
  bool add_to_name(char* name, unsigned char c, stream_fault_log::kind fault, const char* warning);

  int state;
  bool plain = false;
  bool negotiating = false;
  bool compress_started = false;
  telnet_negotiator negotiator;
  unsigned char subnegotiation_option = 0;
  // Collected data of the subnegotiation being read (unescaped); its length as sent, kept or not.
  std::vector<unsigned char> subnegotiation;
  int64_t subnegotiation_length = 0;
  unsigned char telnet_command = 0;
  // Per connection: options already refused (WILL answered with DONT, DO with WONT), so a
  // server that asks again is not answered again; and whether the server's echo was agreed.
  bool refused_will[256] = {};
  bool refused_do[256] = {};
  bool server_echo = false;
  char start_name[name_size];
  char end_name[name_size];
  int length = 0;
  char data[data_size];
  // The byte being parsed, counted from the start of the connection.
  int64_t position = 0;
  stream_fault_log fault_log;
};
