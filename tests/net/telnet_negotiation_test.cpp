// The telnet options the client takes part in with a MUD server, through the stream parser in
// negotiating mode: every case whole, split at every point and byte by byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/stream_parser.h"
#include "net/telnet_codes.h"
#include "net/telnet_option_state.h"
#include "support/log_capture.h"

namespace {

// Telnet bytes as words: "IAC WILL 24", subnegotiation data as printable text.
std::string shown(const std::string& bytes) {
  // Each byte becomes one space-separated word: a command name, a letter, or its decimal value, so
  // a reply reads as in the case table below.
  std::string out;
  // True between SB and IAC SE, so the bytes 251 to 254 inside subnegotiation data stay numbers
  // instead of being read as verbs.
  bool in_sb = false;
  for (size_t i = 0; i < bytes.size(); i++) {
    unsigned char c = (unsigned char)bytes[i];
    const char* name = nullptr;
    if (c == 255) name = "IAC";
    if (!in_sb && c == 251) name = "WILL";
    if (!in_sb && c == 252) name = "WONT";
    if (!in_sb && c == 253) name = "DO";
    if (!in_sb && c == 254) name = "DONT";
    if (c == 250) name = "SB", in_sb = true;
    // SE is named only when the byte before it is 255, so a data byte of 240 elsewhere stays a
    // number.
    if (c == 240 && i > 0 && (unsigned char)bytes[i - 1] == 255) name = "SE", in_sb = false;
    if (!out.empty()) out += ' ';
    // The option is taken from the third byte, so a reply is expected to start IAC SB option; i >=
    // 3 keeps that header out of the letter rule. For example, in IAC SB 24 0 V the 0 fails c > 32
    // and stays a number, while V becomes a letter.
    if (name)
      out += name;
    // Text of TTYPE, CHARSET and MSSP as letters; NAWS sizes stay numbers.
    else if (c > 32 && c < 127 && in_sb && i >= 3 && (unsigned char)bytes[2] != 31)
      out += (char)c;
    else
      out += std::to_string(c);
  }
  return out;
}

// Records every sink call into one string in call order, with text verbatim and each telnet reply
// as one bracketed group, so a test compares the whole mix of text, prompts, echo changes and
// replies with a single string.
class recording_sink : public stream_sink {
 public:
  void text_run(const char* data, int length) override { events.append(data, (size_t)length); }
  void tag(const char* name, const char*, int) override { events += std::string("[tag ") + name + "]"; }
  void bell() override { events += "[bell]"; }
  void echo(bool on) override { events += on ? "[echo on]" : "[echo off]"; }
  // One bracket group per call: a reply written in two calls would show as two groups and fail the
  // expected strings.
  void telnet_reply(const char* bytes, int length) override {
    events += "[" + shown(std::string(bytes, (size_t)length)) + "]";
  }
  void prompt_end() override { events += "[prompt]"; }
  std::string events;
};

// The sink's events and whatever the log captured during the parse, kept apart so tests can check
// each on its own.
struct parse_result {
  std::string events;
  std::string log;
};

// Builds a fresh parser in plain, negotiating text mode and feeds the stream in pieces that end at
// each cut, then the rest. Cuts must be ascending and within the stream, or a piece length goes
// negative. With no cuts the whole stream goes in one call.
parse_result parse(const std::string& stream, const std::vector<size_t>& cuts, bool encrypted = false) {
  quor_stream_parser parser;
  parser.set_plain(true);
  parser.set_negotiating(true);
  parser.set_text_state();
  // The encrypted flag is given before any data; the table expects a different MTTS number for the
  // two cases.
  parser.telnet().connection_start(encrypted);
  recording_sink sink;
  // Created after connection_start, so only messages logged while the data is processed are
  // captured.
  log_capture log;
  size_t at = 0;
  for (size_t cut : cuts) {
    parser.process_socket_data(stream.data() + at, (int)(cut - at), sink);
    at = cut;
  }
  // The final piece runs from the last cut to the end; with cuts at every byte it is the single
  // last byte.
  parser.process_socket_data(stream.data() + at, (int)(stream.size() - at), sink);
  return {sink.events, log.text()};
}

// Values 240 to 255 wrap into char here, which is how the telnet command bytes are written into
// the stream.
std::string b(std::initializer_list<int> bytes) {
  std::string s;
  for (int v : bytes) s.push_back((char)v);
  return s;
}

// Telnet command codes; option numbers stay as literals in the tables, with each case's text
// naming the option.
const int IAC = 255, WILL = 251, WONT = 252, DO = 253, DONT = 254, SB = 250, SE = 240, GA = 249, EOR = 239;

// The data is not escaped: a 255 inside it must already be doubled, as the escaped-IAC case does.
std::string sb(int option, const std::string& data) {
  std::string s = b({IAC, SB, option}) + data + b({IAC, SE});
  return s;
}

// One table row: the bytes the server sends, the events the sink must record, and the encrypted
// flag for connection_start.
struct negotiation_case {
  const char* what;
  std::string stream;
  std::string events;
  bool encrypted;
};

std::vector<negotiation_case> cases() {
  // IAC SB 24 1 IAC SE, the TTYPE SEND request; each one the server sends moves the cycle in the
  // first case on by one answer, with the MTTS answer repeated once the cycle ends.
  const std::string send = sb(24, b({1}));
  return {
      {"the TTYPE cycle: name, terminal, MTTS, MTTS again", b({IAC, DO, 24}) + send + send + send + send,
       "[IAC WILL 24][IAC SB 24 0 V A N D R E L IAC SE][IAC SB 24 0 A N S I - T R U E C O L O R IAC SE]"
       "[IAC SB 24 0 M T T S 32 2 6 9 IAC SE][IAC SB 24 0 M T T S 32 2 6 9 IAC SE]",
       false},
      {"MTTS says TLS on an encrypted connection", b({IAC, DO, 24}) + send + send + send,
       "[IAC WILL 24][IAC SB 24 0 V A N D R E L IAC SE][IAC SB 24 0 A N S I - T R U E C O L O R IAC SE]"
       "[IAC SB 24 0 M T T S 32 2 3 1 7 IAC SE]",
       true},
      {"renegotiating TTYPE starts the cycle again", b({IAC, DO, 24}) + send + b({IAC, DONT, 24, IAC, DO, 24}) + send,
       "[IAC WILL 24][IAC SB 24 0 V A N D R E L IAC SE][IAC WONT 24][IAC WILL 24][IAC SB 24 0 V A N D R E L IAC SE]",
       false},
      {"TTYPE SEND before TTYPE is agreed is not answered", send + "x", "x", false},
      {"NAWS agreed with no size known yet sends none", b({IAC, DO, 31}), "[IAC WILL 31]", false},
      {"CHARSET: UTF-8 accepted from a list", b({IAC, WILL, 42}) + sb(42, b({1}) + ";ISO-8859-1;utf-8"),
       "[IAC DO 42][IAC SB 42 2 U T F - 8 IAC SE]", false},
      {"CHARSET: without UTF-8, ISO-8859-1 accepted as the server spells it",
       b({IAC, DO, 42}) + sb(42, b({1}) + " CP437 iso-8859-1"), "[IAC WILL 42][IAC SB 42 2 i s o - 8 8 5 9 - 1 IAC SE]",
       false},
      {"CHARSET: a list of neither is rejected", b({IAC, DO, 42}) + sb(42, b({1}) + " CP437 KOI8-R"),
       "[IAC WILL 42][IAC SB 42 3 IAC SE]", false},
      {"CHARSET: a translation table version before the list", b({IAC, DO, 42}) + sb(42, b({1}) + "[TTABLE]" + b({1}) + ";UTF-8"),
       "[IAC WILL 42][IAC SB 42 2 U T F - 8 IAC SE]", false},
      {"GA ends a prompt", "HP 10> " + b({IAC, GA}) + "next", "HP 10> [prompt]next", false},
      {"EOR agreed, then ends a prompt", b({IAC, WILL, 25}) + "> " + b({IAC, EOR}), "[IAC DO 25]> [prompt]", false},
      {"GMCP, MSDP, MXP, SGA refused once each",
       b({IAC, WILL, 201, IAC, WILL, 201, IAC, WILL, 69, IAC, WILL, 91, IAC, DO, 91, IAC, WILL, 3, IAC, WILL, 201}),
       "[IAC DONT 201][IAC DONT 69][IAC DONT 91][IAC WONT 91][IAC DONT 3]", false},
      {"echo: offered, offered again, withdrawn",
       "Password: " + b({IAC, WILL, 1, IAC, WILL, 1}) + "x" + b({IAC, WONT, 1, IAC, WONT, 1}),
       "Password: [IAC DO 1][echo off]x[IAC DONT 1][echo on]", false},
      {"the client never offers to echo itself", b({IAC, DO, 1}), "[IAC WONT 1]", false},
      {"MSSP accepted and read without an answer",
       b({IAC, WILL, 70}) + sb(70, b({1}) + "NAME" + b({2}) + "Test" + b({1}) + "SSL" + b({2}) + "4001") + "ok",
       "[IAC DO 70]ok", false},
      {"COMPRESS2 accepted; a marker that was not agreed is nothing", sb(86, "") + "a" + b({IAC, WILL, 86}),
       "a[IAC DO 86]", false},
      {"an escaped IAC inside a subnegotiation", b({IAC, DO, 42}) + sb(42, b({1, ';', 255, 255, ';'}) + "UTF-8"),
       "[IAC WILL 42][IAC SB 42 2 U T F - 8 IAC SE]", false},
      {"a subnegotiation cut short by a command: the command counts",
       b({IAC, DO, 24, IAC, SB, 24, 1, 'x', IAC, WILL, 1}) + "after", "[IAC WILL 24][IAC DO 1][echo off]after", false},
      {"IAC IAC and other commands are no text", "a" + b({IAC, IAC, IAC, 241}) + "b", "ab", false},
      {"semicolons and escapes stay text", "a;b\x1b[1;31mred;", "a;b\x1b[1;31mred;", false},
  };
}

// Each case is parsed whole, then split once at every position from 1 to size-1, then with every
// byte in its own call, so partial commands and subnegotiations must carry across calls with
// identical events.
TEST(telnet_negotiation, table_whole_and_split_at_every_point) {
  for (const negotiation_case& c : cases()) {
    EXPECT_EQ(parse(c.stream, {}, c.encrypted).events, c.events) << c.what;
    for (size_t cut = 1; cut < c.stream.size(); cut++)
      EXPECT_EQ(parse(c.stream, {cut}, c.encrypted).events, c.events) << c.what << " split at " << cut;
    std::vector<size_t> every;
    for (size_t cut = 1; cut < c.stream.size(); cut++) every.push_back(cut);
    EXPECT_EQ(parse(c.stream, every, c.encrypted).events, c.events) << c.what << " byte by byte";
  }
}

// The player's choice of Latin-1 for a server: CHARSET takes only ISO-8859-1, MTTS drops UTF-8;
// what was agreed is what the connection reads and sends.
TEST(telnet_negotiation, charset_follows_the_players_choice) {
  // The encoding the player chose, the server's offered list, the expected CHARSET reply, and the
  // agreed encoding or -1.
  struct charset_case {
    const char* what;
    text_encoding chosen;
    std::string offered;
    std::string answer;
    int agreed;  // -1 none, else the text_encoding
  };
  const std::vector<charset_case> table = {
      {"UTF-8 first", text_encoding::utf8, ";ISO-8859-1;UTF-8", "[IAC SB 42 2 U T F - 8 IAC SE]", (int)text_encoding::utf8},
      {"Latin-1 when UTF-8 is missing", text_encoding::utf8, ";latin1", "[IAC SB 42 2 l a t i n 1 IAC SE]",
       (int)text_encoding::latin1},
      {"chosen Latin-1 takes it over UTF-8", text_encoding::latin1, ";UTF-8;ISO_8859-1",
       "[IAC SB 42 2 I S O _ 8 8 5 9 - 1 IAC SE]", (int)text_encoding::latin1},
      {"chosen Latin-1 refuses UTF-8 alone", text_encoding::latin1, ";UTF-8", "[IAC SB 42 3 IAC SE]", -1},
  };
  for (const auto& c : table) {
    SCOPED_TRACE(c.what);
    quor_stream_parser parser;
    parser.set_plain(true);
    parser.set_negotiating(true);
    parser.set_text_state();
    parser.telnet().set_chosen_encoding(c.chosen);
    parser.telnet().connection_start(false);
    recording_sink sink;
    std::string stream = b({IAC, WILL, 42}) + sb(42, b({1}) + c.offered);
    parser.process_socket_data(stream.data(), (int)stream.size(), sink);
    EXPECT_EQ(sink.events, "[IAC DO 42]" + c.answer);
    // Preset so the comparison is defined even if charset_agreed leaves it unset; its value only
    // counts when settled is true.
    text_encoding agreed = text_encoding::utf8;
    bool settled = parser.telnet().charset_agreed(&agreed);
    EXPECT_EQ(settled ? (int)agreed : -1, c.agreed);
    // The MTTS UTF-8 bit follows the player's choice alone: set in the first two rows, cleared in
    // the two Latin-1 rows whatever the server offered.
    EXPECT_EQ((parser.telnet().mtts_bits() & telnet_negotiator::mtts_utf8) != 0, c.chosen == text_encoding::utf8);
  }
}

// Searching resumes one byte past each match, so overlapping matches count: "aa" occurs twice in
// "aaa".
int count_of(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) n++;
  return n;
}

TEST(telnet_negotiation, an_unended_subnegotiation_is_logged_once) {
  std::string stream;
  // Each round opens a TTYPE subnegotiation that IAC WILL 201 cuts short; the command counts, but
  // 201 is refused only once, so five rounds give one DONT.
  for (int i = 0; i < 5; i++) stream += b({IAC, SB, 24, 1, IAC, WILL, 201});
  parse_result r = parse(stream, {});
  EXPECT_EQ(r.events, "[IAC DONT 201]");
  EXPECT_EQ(count_of(r.log, "ended without IAC SE"), 1) << r.log;
}

// Past 1 MiB a subnegotiation is dropped up to its IAC SE; one that never ends gives the
// stream back as text after another 1 MiB.
TEST(telnet_negotiation, subnegotiations_are_bounded) {
  // The parser's limit; the log and the test's comment call it 1 MiB.
  const int size = quor_stream_parser::subnegotiation_size;
  {
    // The 'v' run is 100 bytes past the limit; the whole subnegotiation is dropped up to its IAC
    // SE, no MSSP entry is kept, and "after" is read as text.
    std::string stream = b({IAC, WILL, 70, IAC, SB, 70, 1}) + "BIG" + b({2}) + std::string(size + 100, 'v') +
                         b({IAC, SE}) + "after";
    parse_result r = parse(stream, {});
    EXPECT_EQ(r.events, "[IAC DO 70]after");
    EXPECT_EQ(count_of(r.log, "passed 1 MiB"), 1) << r.log;
  }
  {
    // No IAC SE at all: the 2 * size bytes are swallowed rather than shown, and only "tail", past
    // the second limit, comes out as text.
    std::string stream = b({IAC, SB, 70}) + std::string(2 * size, 'v') + "tail";
    parse_result r = parse(stream, {});
    EXPECT_EQ(r.events, "tail");
    EXPECT_EQ(count_of(r.log, "passed 1 MiB"), 1) << r.log;
  }
  {
    // A large one that fits is read whole.
    quor_stream_parser parser;
    parser.set_plain(true);
    parser.set_negotiating(true);
    parser.telnet().connection_start(false);
    recording_sink sink;
    // The data after the option is 1 + 3 + 1 + (size - 5) = size bytes, exactly the limit, and it
    // is still read whole.
    std::string stream = b({IAC, WILL, 70, IAC, SB, 70, 1}) + "BIG" + b({2}) + std::string(size - 5, 'v') + b({IAC, SE});
    parser.process_socket_data(stream.data(), (int)stream.size(), sink);
    ASSERT_EQ(parser.telnet().mssp().entries().size(), 1u);
    EXPECT_EQ(parser.telnet().mssp().entries()[0].first, "BIG");
  }
}

TEST(telnet_negotiation, a_server_that_flips_an_option_forever_gets_bounded_answers) {
  std::string stream;
  // 1000 WILL/WONT pairs make 2000 requested changes, yet the answers must stop at
  // max_changes_per_option and the log must warn once.
  for (int i = 0; i < 1000; i++) stream += b({IAC, WILL, 1, IAC, WONT, 1});
  parse_result r = parse(stream, {});
  EXPECT_EQ(count_of(r.events, "[IAC DO 1]") + count_of(r.events, "[IAC DONT 1]"),
            telnet_negotiator::max_changes_per_option);
  EXPECT_EQ(count_of(r.log, "keeps renegotiating"), 1) << r.log;
}

TEST(telnet_negotiation, window_size_sent_when_agreed_and_when_it_changes_never_zero) {
  quor_stream_parser parser;
  parser.set_plain(true);
  parser.set_negotiating(true);
  parser.telnet().connection_start(false);
  recording_sink sink;
  // Both sizes arrive before the server asks for NAWS: the zero one is ignored and 100x30 is kept
  // to be sent once NAWS is agreed.
  parser.telnet().window_size(0, 0, sink);
  parser.telnet().window_size(100, 30, sink);
  EXPECT_EQ(sink.events, "") << "nothing before the server asks";
  const std::string ask = b({IAC, DO, 31});
  parser.process_socket_data(ask.data(), (int)ask.size(), sink);
  // Width then height, each as two bytes high first: 100 gives 0 100, 30 gives 0 30.
  EXPECT_EQ(sink.events, "[IAC WILL 31][IAC SB 31 0 100 0 30 IAC SE]");
  sink.events.clear();
  // A repeat of the size already sent and a size with a zero width both produce no output.
  parser.telnet().window_size(100, 30, sink);
  parser.telnet().window_size(0, 30, sink);
  EXPECT_EQ(sink.events, "") << "the same size again, or a zero one, is not reported";
  // A byte of 255 in the size is doubled.
  parser.telnet().window_size(255, 511, sink);
  // 255 is the bytes 0 and 255, and 511 is 1 and 255; each 255 is doubled, giving 0 IAC IAC 1 IAC
  // IAC before IAC SE.
  EXPECT_EQ(sink.events, "[IAC SB 31 0 IAC IAC 1 IAC IAC IAC SE]");
}

TEST(telnet_negotiation, mssp_values_and_the_tls_port) {
  struct row {
    std::string data;
    int entries;
    int tls_port;
  } rows[] = {
      {b({1}) + "NAME" + b({2}) + "Test MUD" + b({1}) + "SSL" + b({2}) + "4001", 2, 4001},
      {b({1}) + "TLS" + b({2}) + "6000", 1, 6000},
      {b({1}) + "SSL" + b({2}) + "-1" + b({1}) + "TLS" + b({2}) + "1", 2, 0},
      {b({1}) + "PORT" + b({2}) + "4000" + b({2}) + "4002", 2, 0},
      {b({2}) + "orphan" + b({1}) + "X", 0, 0},
      {"", 0, 0},
  };
  for (const row& r : rows) {
    mssp_table t;
    // The table reads unsigned bytes, so the string's chars are reinterpreted rather than
    // converted.
    t.read(reinterpret_cast<const unsigned char*>(r.data.data()), (int)r.data.size());
    EXPECT_EQ((int)t.entries().size(), r.entries) << shown(r.data);
    EXPECT_EQ(t.tls_port(), r.tls_port) << shown(r.data);
  }
}

// RFC 1143: an answer only when the state changes, the queue bit for a request made while the
// opposite one is under way.
TEST(telnet_option_state, the_q_method) {
  // One step: the action, the verb or the enable flag, whether to agree when receiving, the verb
  // expected back (0 for none), and both side states afterwards.
  struct step {
    char action;  // 'r' received, 'h' client asks him, 'u' client asks us
    int verb;     // received verb, or 1/0 for enable/disable
    bool agree;
    int reply;
    telnet_option_state::side_state him, us;
  };
  using s = telnet_option_state;
  const std::vector<std::vector<step>> scripts = {
      // Accept, repeat ignored, withdraw.
      {{'r', WILL, true, DO, s::yes, s::no}, {'r', WILL, true, 0, s::yes, s::no}, {'r', WONT, true, DONT, s::no, s::no},
       {'r', WONT, true, 0, s::no, s::no}},
      // Refused.
      {{'r', WILL, false, DONT, s::no, s::no}, {'r', DO, false, WONT, s::no, s::no}},
      // Our request answered.
      {{'h', 0, true, 0, s::no, s::no}, {'h', 1, true, DO, s::want_yes, s::no}, {'r', WILL, true, 0, s::yes, s::no}},
      // Our request refused.
      {{'h', 1, true, DO, s::want_yes, s::no}, {'r', WONT, true, 0, s::no, s::no}},
      // Disable asked while enabling: queued, then sent when the enable is answered.
      {{'h', 1, true, DO, s::want_yes, s::no}, {'h', 0, true, 0, s::want_yes, s::no},
       {'r', WILL, true, DONT, s::want_no, s::no}, {'r', WONT, true, 0, s::no, s::no}},
      // A WILL answering our DONT ends the negotiation without an answer.
      {{'r', WILL, true, DO, s::yes, s::no}, {'h', 0, true, DONT, s::want_no, s::no}, {'r', WILL, true, 0, s::no, s::no}},
      // Our side.
      {{'r', DO, true, WILL, s::no, s::yes}, {'u', 0, true, WONT, s::no, s::want_no}, {'r', DONT, true, 0, s::no, s::no}},
  };
  // Each script starts from a fresh state, and after every step the reply and both side states are
  // checked, so one step's state feeds the next.
  for (size_t n = 0; n < scripts.size(); n++) {
    telnet_option_state state;
    for (size_t i = 0; i < scripts[n].size(); i++) {
      const step& st = scripts[n][i];
      // A received verb goes through receive with the agree flag; 'h' and 'u' turn verb 1 or 0
      // into a request to enable or disable that side.
      int reply = st.action == 'r'   ? state.receive((unsigned char)st.verb, st.agree)
                  : st.action == 'h' ? state.ask_him(st.verb == 1)
                                     : state.ask_us(st.verb == 1);
      EXPECT_EQ(reply, st.reply) << "script " << n << " step " << i;
      EXPECT_EQ(state.him_state(), st.him) << "script " << n << " step " << i;
      EXPECT_EQ(state.us_state(), st.us) << "script " << n << " step " << i;
    }
  }
}

}  // namespace
