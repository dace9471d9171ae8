/*
 * Negotiates telnet options with a MUD server: it answers WILL/WONT/DO/DONT, reads the
 * subnegotiations it understands and writes its replies through the stream sink. connection_start
 * must run at each connect, because option states, refusals, change counts, the terminal-type
 * cycle and the agreed character set all belong to one connection. receive updates each option's
 * state and carries out the effects of a change: echo mode, sending the window size and restarting
 * the terminal-type cycle. subnegotiation answers TTYPE and CHARSET requests, stores MSSP data and
 * flags the start of COMPRESS2 for the parser to collect.
 */
#include "net/telnet_negotiator.h"

#include <cstdio>
#include <cstring>
#include <strings.h>
#include <string>

#include "net/stream_sink.h"
#include "net/telnet_codes.h"
#include "util/debug_log.h"

using namespace telnet;

const char* const telnet_negotiator::client_name = "VANDREL";
// ANSI colours with the 256-colour and 24-bit forms; no cursor addressing, so not VT100.
const char* const telnet_negotiator::terminal_type = "ANSI-TRUECOLOR";

void telnet_negotiator::connection_start(bool is_encrypted) {
  // The window size, the chosen encoding and the screen-reader setting are left as they are; only
  // what was negotiated with the server is cleared.
  for (telnet_option_state& o : options) o = telnet_option_state();
  memset(changes, 0, sizeof changes);
  memset(refused, 0, sizeof refused);
  loop_logged = false;
  encrypted = is_encrypted;
  ttype_step = 0;
  sent_columns = sent_lines = 0;
  compress_start = false;
  mssp_updated = false;
  agreed = agreed_none;
  server_status.clear();
}

int telnet_negotiator::mtts_bits() const {
  // ANSI, 256 colours and truecolour are always reported; UTF-8 is reported only when reporting it
  // is on and the chosen encoding is UTF-8.
  int bits = mtts_ansi | mtts_256_colors | mtts_truecolor;
  if (reports_utf8 && chosen == text_encoding::utf8) bits |= mtts_utf8;
  if (screen_reader) bits |= mtts_screen_reader;
  if (encrypted) bits |= mtts_tls;
  return bits;
}

// The server enables these on its side (IAC WILL): echo (a password follows), end-of-record
// prompts, server status, compression and the character set.
bool telnet_negotiator::agree_him(unsigned char option) {
  return option == ECHO || option == EOR || option == MSSP || option == COMPRESS2 || option == CHARSET;
}

// The client enables these on its side (IAC DO): terminal type, window size, character set.
bool telnet_negotiator::agree_us(unsigned char option) {
  return option == TTYPE || option == NAWS || option == CHARSET;
}

void telnet_negotiator::send_verb(unsigned char verb, unsigned char option, stream_sink& sink) {
  const char bytes[3] = {(char)IAC, (char)verb, (char)option};
  sink.telnet_reply(bytes, 3);
}

void telnet_negotiator::receive(unsigned char verb, unsigned char option, stream_sink& sink) {
  if (verb != WILL && verb != WONT && verb != DO && verb != DONT) return;
  // Once one option has drawn max_changes_per_option answers, further negotiation of it is
  // ignored, which ends loops where each answer draws another request; the warning is logged once
  // per connection for all options together.
  if (changes[option] >= max_changes_per_option) {
    if (!loop_logged && debug_level > 1)
      debug_log("Warning in telnet_negotiator::receive(), the server keeps renegotiating option %d; no more "
                "answers for it on this connection.\n",
                option);
    loop_logged = true;
    return;
  }
  // WILL and WONT concern the server's side of an option, DO and DONT the client's.
  bool him_side = verb == WILL || verb == WONT;
  bool agree = him_side ? agree_him(option) : agree_us(option);
  telnet_option_state& state = options[option];
  bool was_him = state.him_enabled(), was_us = state.us_enabled();
  // An option the client does not take is refused once per connection: asking again gets silence.
  if (!agree && (verb == WILL || verb == DO)) {
    // refused is indexed [option][0] for the server's side and [option][1] for the client's.
    bool& done = refused[option][him_side ? 0 : 1];
    if (done) return;
    done = true;
  }
  // Only answers actually sent count toward the loop limit; a zero reply sends nothing.
  unsigned char reply = state.receive(verb, agree);
  if (reply) {
    changes[option]++;
    send_verb(reply, option, sink);
  }
  if (state.him_enabled() != was_him) {
    // When the server turns ECHO on it is echoing, so the sink is told echo off (password mode);
    // when the server turns ECHO off, the sink is told echo on.
    if (option == ECHO) sink.echo(!state.him_enabled());
  }
  if (state.us_enabled() != was_us) {
    if (option == NAWS && state.us_enabled()) {
      // The last sent size is forgotten so the current size goes out even when it equals what was
      // sent before.
      sent_columns = sent_lines = 0;
      send_window_size(sink);
    }
    // A change to TTYPE either way restarts the cycle at the client name.
    if (option == TTYPE) ttype_step = 0;
  }
}

void telnet_negotiator::send_subnegotiation(unsigned char option, const unsigned char* data, int length,
                                            stream_sink& sink) {
  std::string bytes;
  bytes.reserve((size_t)length + 8);
  bytes.push_back((char)IAC);
  bytes.push_back((char)SB);
  bytes.push_back((char)option);
  for (int i = 0; i < length; i++) {
    bytes.push_back((char)data[i]);
    // IAC bytes in the data are doubled so the server does not read them as the end of the
    // subnegotiation; data FF goes out as FF FF.
    if (data[i] == IAC) bytes.push_back((char)IAC);
  }
  bytes.push_back((char)IAC);
  bytes.push_back((char)SE);
  sink.telnet_reply(bytes.data(), (int)bytes.size());
}

void telnet_negotiator::subnegotiation(unsigned char option, const unsigned char* data, int length,
                                       stream_sink& sink) {
  const telnet_option_state& state = options[option];
  switch (option) {
    case TTYPE:
      // Only TTYPE SEND is answered, and only while the client's side of TTYPE is enabled.
      if (state.us_enabled() && length >= 1 && data[0] == TTYPE_SEND) answer_ttype(sink);
      break;
    case CHARSET:
      if ((state.us_enabled() || state.him_enabled()) && length >= 1 && data[0] == CHARSET_REQUEST)
        answer_charset(data + 1, length - 1, sink);
      break;
    case MSSP:
      if (state.him_enabled()) {
        server_status.read(data, length);
        mssp_updated = true;
      }
      break;
    case COMPRESS2:
      // Only a flag is set here; the parser stops at this point because the bytes after it are
      // compressed.
      if (state.him_enabled()) compress_start = true;
      break;
    default:
      break;
  }
}

// The MTTS cycle: the client's name, the terminal type, then "MTTS <bits>", which repeats; a
// server that wants the list again renegotiates TTYPE.
void telnet_negotiator::answer_ttype(stream_sink& sink) {
  // text[0] is kept for the IS byte, so snprintf writes from text + 1 with one byte less room.
  char text[40];
  if (ttype_step == 0)
    snprintf(text + 1, sizeof text - 1, "%s", client_name);
  else if (ttype_step == 1)
    snprintf(text + 1, sizeof text - 1, "%s", terminal_type);
  else
    snprintf(text + 1, sizeof text - 1, "MTTS %d", mtts_bits());
  // ttype_step stops at 2, so every later SEND repeats the MTTS line.
  if (ttype_step < 2) ttype_step++;
  text[0] = (char)TTYPE_IS;
  // The length counts the IS byte plus the string; "ANSI-TRUECOLOR" has 14 bytes, so 15 are sent.
  send_subnegotiation(TTYPE, reinterpret_cast<const unsigned char*>(text), (int)strlen(text + 1) + 1, sink);
}

bool telnet_negotiator::charset_agreed(text_encoding* e) const {
  // With nothing agreed, *e is left untouched.
  if (agreed == agreed_none) return false;
  *e = agreed == agreed_latin1 ? text_encoding::latin1 : text_encoding::utf8;
  return true;
}

namespace {

bool is_latin1_name(const char* name) {
  static const char* const names[] = {"ISO-8859-1", "ISO_8859-1", "ISO8859-1", "ISO_8859-1:1987", "LATIN1",
                                      "LATIN-1",    "L1",         "IBM819",    "CP819",           "CSISOLATIN1"};
  for (const char* known : names)
    if (strcasecmp(name, known) == 0) return true;
  return false;
}

}  // namespace

// REQUEST [TTABLE] <sep> name <sep> name ...: UTF-8 is accepted; without it (or when the player
// chose Latin-1 for the server) ISO-8859-1 under one of its names; anything else is rejected.
void telnet_negotiator::answer_charset(const unsigned char* data, int length, stream_sink& sink) {
  static const char ttable[] = "[TTABLE]";
  const int ttable_length = (int)sizeof ttable - 1;
  // The [TTABLE] marker is skipped together with the byte after it: 8 plus 1, so 9 bytes are
  // dropped, and only when at least 9 are present.
  if (length >= ttable_length + 1 && memcmp(data, ttable, (size_t)ttable_length) == 0) {
    data += ttable_length + 1;  // and its version byte
    length -= ttable_length + 1;
  }
  bool utf8 = false;
  std::string latin1;  // as the server spelt it, for the answer
  if (length >= 1) {
    // The first byte is the separator, and the loop runs up to i == length so the last name, which
    // has no separator after it, is also taken; ";UTF-8;ISO-8859-1" yields UTF-8 and ISO-8859-1.
    unsigned char separator = data[0];
    int start = 1;
    for (int i = 1; i <= length; i++) {
      if (i < length && data[i] != separator) continue;
      std::string name(reinterpret_cast<const char*>(data + start), (size_t)(i - start));
      if (strcasecmp(name.c_str(), "UTF-8") == 0 || strcasecmp(name.c_str(), "UTF8") == 0) utf8 = true;
      // Only the first Latin-1 name is kept, spelt as the server sent it so the answer repeats its
      // exact form.
      if (latin1.empty() && is_latin1_name(name.c_str())) latin1 = name;
      start = i + 1;
    }
  }
  // UTF-8 wins only when the player chose UTF-8; otherwise a Latin-1 name is accepted even when
  // UTF-8 was offered.
  if (utf8 && chosen == text_encoding::utf8) {
    static const unsigned char accepted[] = {CHARSET_ACCEPTED, 'U', 'T', 'F', '-', '8'};
    agreed = agreed_utf8;
    send_subnegotiation(CHARSET, accepted, (int)sizeof accepted, sink);
  } else if (!latin1.empty()) {
    std::string accepted = std::string(1, (char)CHARSET_ACCEPTED) + latin1;
    agreed = agreed_latin1;
    send_subnegotiation(CHARSET, reinterpret_cast<const unsigned char*>(accepted.data()), (int)accepted.size(), sink);
  } else {
    static const unsigned char rejected[] = {CHARSET_REJECTED};
    send_subnegotiation(CHARSET, rejected, 1, sink);
  }
}

void telnet_negotiator::window_size(int new_columns, int new_lines, stream_sink& sink) {
  columns = new_columns;
  lines = new_lines;
  send_window_size(sink);
}

void telnet_negotiator::send_window_size(stream_sink& sink) {
  // Nothing is sent until the client's NAWS side is enabled and both sizes are positive;
  // window_size stores the size first, so it goes out once NAWS is agreed.
  if (!options[NAWS].us_enabled() || columns < 1 || lines < 1) return;
  // Each size is clamped to 65535 and sent as two big-endian bytes; 300 columns go out as 01 2C.
  int w = columns > 65535 ? 65535 : columns, h = lines > 65535 ? 65535 : lines;
  // An unchanged size is not sent again.
  if (w == sent_columns && h == sent_lines) return;
  sent_columns = w;
  sent_lines = h;
  const unsigned char size[4] = {(unsigned char)(w >> 8), (unsigned char)w, (unsigned char)(h >> 8),
                                 (unsigned char)h};
  send_subnegotiation(NAWS, size, 4, sink);
}

bool telnet_negotiator::take_compress_start() {
  // Read and clear, so each compression start is reported once.
  bool start = compress_start;
  compress_start = false;
  return start;
}

void telnet_negotiator::refuse_compression(stream_sink& sink) {
  unsigned char verb = options[COMPRESS2].ask_him(false);
  // A verb is sent only when the option state returns one.
  if (verb) send_verb(verb, COMPRESS2, sink);
}

bool telnet_negotiator::take_mssp_update() {
  bool updated = mssp_updated;
  mssp_updated = false;
  return updated;
}
