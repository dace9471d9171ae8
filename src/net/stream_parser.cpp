#include "net/stream_parser.h"

#include <cstdio>
#include <cstring>

#include "net/telnet_codes.h"
#include "util/byte_scan.h"
#include "util/debug_log.h"

namespace {

const unsigned char IAC = 255, DONT = 254, DO = 253, WONT = 252, WILL = 251;
const unsigned char TELOPT_ECHO = 1, BEL = 7, ESC = 27, CR = 13;

// Inside ESC [ the parameter bytes (digits, ';', ':', '<' to '?') and the intermediate bytes
// (space to '/') continue the sequence; any other byte ends it (normally its final letter).
bool continues_escape_parameters(unsigned char c) { return c >= 0x20 && c <= 0x3f; }

}  // namespace

// The text collected during one call; flushed before anything that is not text. A stretch of
// plain bytes is handed on straight from the received block when nothing is collected before
// it; the runs are the same as if every byte had been copied.
class quor_stream_parser::run {
 public:
  explicit run(stream_sink& sink) : sink(sink) {}
  void add(char c) {
    if (direct) take_direct();
    bytes[count++] = c;
    if (count == text_run_size) flush();
  }
  void add_stretch(const char* from, int length) {
    if (direct) take_direct();
    while (length > 0) {
      if (count == 0) {
        if (length >= text_run_size) {
          sink.text_run(from, text_run_size);
          from += text_run_size;
          length -= text_run_size;
          continue;
        }
        direct = from;
        direct_count = length;
        return;
      }
      int take = text_run_size - count < length ? text_run_size - count : length;
      memcpy(bytes + count, from, take);
      count += take;
      from += take;
      length -= take;
      if (count == text_run_size) flush();
    }
  }
  void flush() {
    if (direct) {
      sink.text_run(direct, direct_count);
      direct = nullptr;
      return;
    }
    if (count > 0) sink.text_run(bytes, count);
    count = 0;
  }

 private:
  void take_direct() {
    memcpy(bytes, direct, direct_count);
    count = direct_count;
    direct = nullptr;
  }

  stream_sink& sink;
  const char* direct = nullptr;
  int direct_count = 0;
  char bytes[text_run_size];
  int count = 0;
};

quor_stream_parser::quor_stream_parser() {
  reset_parser();
  data[0] = 0;
}

void quor_stream_parser::reset_parser() {
  state = state_text;
  start_name[0] = 0;
  end_name[0] = 0;
}

void quor_stream_parser::set_text_state() {
  state = state_text;
  compress_started = false;
  subnegotiation.clear();
  subnegotiation.shrink_to_fit();
  subnegotiation_length = 0;
  fault_log.connection_boundary(position);
  position = 0;
  // Telnet options are agreed per connection.
  memset(refused_will, 0, sizeof refused_will);
  memset(refused_do, 0, sizeof refused_do);
  server_echo = false;
}

bool quor_stream_parser::take_compress_start() {
  bool started = compress_started;
  compress_started = false;
  return started;
}

int quor_stream_parser::process_socket_data(const char* bytes, int count, stream_sink& sink) {
  if (!bytes || count <= 0) return 0;
  // Whatever the server's bytes make the client log, here or in the tags and displays they
  // reach, shares the server's log budget.
  server_data_log_scope from_server;
  run text(sink);
  for (int i = 0; i < count; i++, position++) {
    unsigned char c = (unsigned char)bytes[i];
    switch (state) {
      case state_text:
        if (!byte_scan::is_parser_byte(c)) {
          // Everything up to the next IAC, BEL or ';' is text as it stands.
          int stretch = (int)byte_scan::find_parser_byte(reinterpret_cast<const unsigned char*>(bytes) + i,
                                                         (size_t)(count - i));
          text.add_stretch(bytes + i, stretch);
          // The connection's byte count moves with the stretch: faults are reported by it.
          i += stretch - 1;
          position += stretch - 1;
        } else if (c == IAC) {
          text.flush();
          state = state_telnet_command;
        } else if (c == BEL) {
          text.flush();
          sink.bell();
        } else if (c == ESC) {
          // The escape and its parameters go on as text at once, as far as this block holds them.
          int end = i + 1;
          state = state_escape;
          if (end < count && bytes[end] == '[') {
            end++;
            state = state_escape_parameters;
            while (end < count && continues_escape_parameters((unsigned char)bytes[end])) end++;
          }
          // A byte after the escape ends it: it is read as text next.
          if (end < count) state = state_text;
          text.add_stretch(bytes + i, end - i);
          position += end - i - 1;
          i = end - 1;
        } else if (plain) {
          text.add((char)c);
        } else {
          text.flush();
          state = state_tag_keyword;
        }
        break;
      case state_escape:
      case state_escape_parameters:
        if (state == state_escape ? c == '[' : continues_escape_parameters(c)) {
          text.add((char)c);
          state = state_escape_parameters;
          break;
        }
        // The byte after the escape is read as text again: the final letter, or an IAC, a
        // BEL or a ';' that a broken sequence did not swallow.
        state = state_text;
        i--;
        position--;
        break;
      case state_telnet_command:
        if (negotiating) {
          in_telnet_command(c, sink);
          break;
        }
        telnet_command = c;
        // IAC IAC and every other two-byte command vanish.
        state = (c == WILL || c == WONT || c == DO || c == DONT) ? state_telnet_option : state_text;
        break;
      case state_telnet_option:
        if (negotiating) {
          state = state_text;
          negotiator.receive(telnet_command, c, sink);
          break;
        }
        in_telnet_option(c, text, sink);
        break;
      case state_subnegotiation_option:
        subnegotiation_option = c;
        subnegotiation.clear();
        subnegotiation_length = 0;
        state = state_subnegotiation_data;
        break;
      case state_subnegotiation_data:
        if (c == IAC) {
          state = state_subnegotiation_iac;
        } else if (subnegotiation_length >= 2 * (int64_t)subnegotiation_size) {
          // Never ended: give the stream back, this byte included.
          subnegotiation.clear();
          subnegotiation.shrink_to_fit();
          state = state_text;
          i--;
          position--;
        } else {
          add_to_subnegotiation(c);
        }
        break;
      case state_subnegotiation_iac:
        if (c == IAC) {
          add_to_subnegotiation(c);
          state = state_subnegotiation_data;
        } else if (c == telnet::SE) {
          end_subnegotiation(sink);
          if (compress_started) {
            text.flush();
            position++;
            return i + 1;
          }
        } else {
          // IAC and a command inside a subnegotiation: its IAC SE was lost. The command counts.
          char option[8];
          snprintf(option, sizeof option, "%d", subnegotiation_option);
          fault_log.report(stream_fault_log::subnegotiation_unended, position,
                           "Warning in quor_mw::process_socket_data(), subnegotiation of option %s ended "
                           "without IAC SE.\n",
                           option);
          subnegotiation.clear();
          in_telnet_command(c, sink);
        }
        break;
      case state_tag_keyword:
        in_tag_keyword(c, text);
        break;
      case state_start_name:
        in_start_name(c);
        break;
      case state_end_name:
        in_end_name(c);
        break;
      case state_tag_data:
        in_tag_data(c, sink);
        break;
      case state_bare_name:
        in_bare_name(c, sink);
        break;
      default:
        state = state_text;
        break;
    }
    // A tag may have been dispatched: text before it already went out, text after it starts a new run.
  }
  text.flush();
  return count;
}

// With a MUD server: GA and EOR end a prompt, SB opens a subnegotiation; other commands vanish.
void quor_stream_parser::in_telnet_command(unsigned char c, stream_sink& sink) {
  telnet_command = c;
  state = state_text;
  if (c == WILL || c == WONT || c == DO || c == DONT) {
    state = state_telnet_option;
  } else if (c == telnet::SB) {
    state = state_subnegotiation_option;
  } else if (c == telnet::GA || c == telnet::EOR_MARK) {
    sink.prompt_end();
  }
}

void quor_stream_parser::add_to_subnegotiation(unsigned char c) {
  if (subnegotiation_length++ < subnegotiation_size) {
    subnegotiation.push_back(c);
    return;
  }
  if (subnegotiation_length == subnegotiation_size + 1) {
    char option[8];
    snprintf(option, sizeof option, "%d", subnegotiation_option);
    fault_log.report(stream_fault_log::subnegotiation_long, position,
                     "Warning in quor_mw::process_socket_data(), subnegotiation of option %s passed 1 MiB, "
                     "dropped.\n",
                     option);
    subnegotiation.clear();
    subnegotiation.shrink_to_fit();
  }
}

void quor_stream_parser::end_subnegotiation(stream_sink& sink) {
  state = state_text;
  if (subnegotiation_length <= subnegotiation_size)
    negotiator.subnegotiation(subnegotiation_option, subnegotiation.data(), (int)subnegotiation.size(), sink);
  subnegotiation.clear();
  // A large one's memory is not kept for the rest of the connection.
  if (subnegotiation.capacity() > 4096) subnegotiation.shrink_to_fit();
  subnegotiation_length = 0;
  if (negotiator.take_compress_start()) compress_started = true;
}

void quor_stream_parser::in_telnet_option(unsigned char c, run& text, stream_sink& sink) {
  state = state_text;
  if (c != TELOPT_ECHO) {
    refuse_once(telnet_command, c, sink);
    return;
  }
  text.flush();
  // The game's server says DONT/DO ECHO and is never answered; a telnet server offers to echo
  // itself (WILL ECHO, a password follows) and withdraws (WONT ECHO), and hears it agreed.
  if (telnet_command == DONT) {
    sink.text_run("\n", 1);
    sink.echo(false);
  } else if (telnet_command == DO) {
    sink.echo(true);
  } else if (telnet_command == WILL) {
    sink.echo(false);
    if (!server_echo) {
      const char agree[3] = {(char)IAC, (char)DO, (char)TELOPT_ECHO};
      sink.telnet_reply(agree, 3);
      server_echo = true;
    }
  } else if (telnet_command == WONT) {
    sink.echo(true);
    if (server_echo) {
      const char agree[3] = {(char)IAC, (char)DONT, (char)TELOPT_ECHO};
      sink.telnet_reply(agree, 3);
      server_echo = false;
    }
  }
}

// Options the client does not support are refused once each, so a server stops asking and a
// server that keeps asking cannot make the client answer forever. WONT and DONT need no answer.
void quor_stream_parser::refuse_once(unsigned char verb, unsigned char option, stream_sink& sink) {
  bool* refused = verb == WILL ? refused_will : verb == DO ? refused_do : nullptr;
  if (!refused || refused[option]) return;
  refused[option] = true;
  const char refusal[3] = {(char)IAC, (char)(verb == WILL ? DONT : WONT), (char)option};
  sink.telnet_reply(refusal, 3);
}

void quor_stream_parser::in_tag_keyword(unsigned char c, run& text) {
  if (c == ';') {
    text.add(';');
    state = state_text;
  } else if (c == 's' || c == 't') {
    if (start_name[0])
      fault_log.report(stream_fault_log::double_start, position,
                       "Warning in quor_mw::process_socket_data(), double start tags?  Previous was '%s'.\n",
                       start_name);
    length = 0;
    start_name[0] = 0;
    end_name[0] = 0;
    state = c == 's' ? state_start_name : state_bare_name;
  } else if (c == 'e') {
    if (end_name[0])
      fault_log.report(stream_fault_log::double_end, position,
                       "Warning in quor_mw::process_socket_data(), double end tags?  Previous was '%s'.\n", end_name);
    if (!start_name[0])
      fault_log.report(stream_fault_log::end_without_start, position,
                       "Warning in quor_mw::process_socket_data(), end tag '%s' without start tag.\n", end_name);
    length = 0;
    end_name[0] = 0;
    state = state_end_name;
  } else {
    // Not a tag: the ';' and the byte are text. A server that does not speak the game's tags
    // gets here often, so only the connection's first one is reported, by position, never with
    // the stream's bytes.
    state = state_text;
    fault_log.report(stream_fault_log::stray_semicolon, position,
                     "Warning in quor_mw::process_socket_data(), semicolon found?\n");
    text.add(';');
    text.add((char)c);
  }
}

bool quor_stream_parser::add_to_name(char* name, unsigned char c, stream_fault_log::kind fault,
                                     const char* warning) {
  if (length < name_size - 1) {
    name[length++] = (char)c;
    name[length] = 0;
    return true;
  }
  char shown[name_size + 1];
  memcpy(shown, name, name_size - 1);
  shown[name_size - 1] = (char)c;
  shown[name_size] = 0;
  fault_log.report(fault, position, warning, shown);
  length = 0;
  name[0] = 0;
  state = state_text;
  return false;
}

void quor_stream_parser::in_start_name(unsigned char c) {
  if (c == ';') {
    state = state_tag_data;
    length = 0;
    data[0] = 0;
    return;
  }
  add_to_name(start_name, c, stream_fault_log::start_name_long,
              "Warning in quor_mw::process_socket_data(), vcs tag '%s' too long?\n");
}

void quor_stream_parser::in_end_name(unsigned char c) {
  if (c == ';') {
    state = state_text;
    if (strcmp(end_name, start_name) != 0)
      fault_log.report(stream_fault_log::end_mismatch, position,
                       "Warning quor_mw::process_socket_data(), vce tag '%s' does not match vcs tag '%s'.\n", end_name,
                       start_name);
    length = 0;
    start_name[0] = 0;
    end_name[0] = 0;
    return;
  }
  add_to_name(end_name, c, stream_fault_log::end_name_long,
              "Warning in quor_mw::process_socket_data(), vce tag '%s' too long?\n");
}

void quor_stream_parser::in_tag_data(unsigned char c, stream_sink& sink) {
  if (c == ';') {
    data[length] = 0;
    sink.tag(start_name, data, length);
    // Set after the dispatch: a handler that writes a client message resets the parser, and the
    // ";e" name ";" that follows must still be read as the end tag.
    state = state_tag_keyword;
    return;
  }
  if (c == CR) return;
  if (length < data_size - 1) {
    data[length++] = (char)c;
    return;
  }
  fault_log.report(stream_fault_log::data_long, position,
                   "Warning in quor_mw::process_socket_data(), tagged data was too long, discarding.\n");
  state = state_text;
  length = 0;
  data[0] = 0;
  end_name[0] = 0;
}

void quor_stream_parser::in_bare_name(unsigned char c, stream_sink& sink) {
  if (c == ';') {
    state = state_text;
    length = 0;
    sink.tag(start_name, "", 0);
    start_name[0] = 0;
    return;
  }
  add_to_name(start_name, c, stream_fault_log::bare_name_long,
              "Warning in quor_mw::process_socket_data(), vct tag '%s' too long?\n");
}
