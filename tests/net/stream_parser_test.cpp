/*
 * Drives quor_stream_parser with byte streams and checks what comes out and what is logged. A sink
 * turns every callback into one event string: text as it is, and tags, bells, echo changes and
 * telnet replies in brackets. Each case in cases() is run three ways: whole, split once at every
 * position, and fed one byte per call. So no expected result may depend on where reads end. The
 * other tests cover state kept across calls: per-connection fault reports and their summary from
 * set_text_state, reset_parser for client messages, the text run and tag data limits, and plain
 * mode, which set_plain chooses and resets keep.
 */
#include "net/stream_parser.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "support/log_capture.h"

namespace {

// Writes what the parser finds as one text: text as it is, everything else in brackets.
class recording_sink : public stream_sink {
 public:
  // Raw bytes go straight into events, so text and bracketed events keep their order in one
  // string. Each call's length is also kept in runs for the run-size test.
  void text_run(const char* data, int length) override {
    events.append(data, (size_t)length);
    runs.push_back(length);
  }
  // Name, data and length all appear, so a case can tell dropped bytes apart from kept ones. For
  // example, ";sfoo;1\r\n2;efoo;" must give data "1\n2" and length 3.
  void tag(const char* name, const char* data, int length) override {
    events += "[tag " + std::string(name) + "|" + std::string(data, (size_t)length) + "|" + std::to_string(length) +
              "]";
  }
  void bell() override { events += "[bell]"; }
  void echo(bool on) override { events += on ? "[echo on]" : "[echo off]"; }
  // Only a three-byte reply of 255 followed by a verb byte from 251 to 254 is spelled out. The
  // verb picks its word by verb - 251, so 253 gives "DO". Anything else records "[bad reply]",
  // which no expected event string contains, so a malformed reply fails the comparison.
  void telnet_reply(const char* bytes, int length) override {
    static const char* const verbs[] = {"WILL", "WONT", "DO", "DONT"};
    unsigned char verb = length == 3 ? (unsigned char)bytes[1] : 0;
    if (length != 3 || (unsigned char)bytes[0] != 255 || verb < 251) {
      events += "[bad reply]";
      return;
    }
    events += std::string("[reply ") + verbs[verb - 251] + " " + std::to_string((unsigned char)bytes[2]) + "]";
  }
  std::string events;
  std::vector<int> runs;
};

// Feeds a fresh parser, so no state carries over between calls. cuts are ascending positions where
// one read ends and the next begins. For "abc" with cuts {1, 2}, the calls get "a", "b" and "c";
// with no cuts, the whole stream goes in one call. plain is set before any data arrives.
std::string parse(const std::string& stream, const std::vector<size_t>& cuts = {}, bool plain = false) {
  quor_stream_parser parser;
  parser.set_plain(plain);
  recording_sink sink;
  size_t at = 0;
  for (size_t cut : cuts) {
    parser.process_socket_data(stream.data() + at, (int)(cut - at), sink);
    at = cut;
  }
  parser.process_socket_data(stream.data() + at, (int)(stream.size() - at), sink);
  return sink.events;
}

// One-byte strings with the telnet command values, so streams can be built by concatenation.
const std::string IAC = "\xff", DONT = "\xfe", DO = "\xfd", WILL = "\xfb", WONT = "\xfc";

// warnings are substrings that must all appear in the log of the whole-stream parse. An empty list
// means that log must be empty.
struct parser_case {
  const char* what;
  std::string stream;
  std::string events;
  std::vector<std::string> warnings;
};

// A fault's report: the warning, then the position of the byte that showed it.
std::string at_byte(const std::string& warning, int position) {
  // The position is the zero-based index, counted from the start of the connection, of the byte
  // after the one that began the fault. In "a;xb", the stray ';' is index 1 and the report names
  // byte 2, the 'x'.
  return warning + "  (byte " + std::to_string(position) + " of this connection; later ones are only counted)\n";
}

std::vector<parser_case> cases() {
  // 64 bytes is one over the limit, while the 63-byte case below is still a tag. Both overlong
  // cases report byte 65, the first name byte past 63.
  std::string long_name(64, 'n');
  return {
      {"tag with data", ";sfoo;bar;efoo;", "[tag foo|bar|3]", {}},
      {"bare tag", ";tfoo;", "[tag foo||0]", {}},
      {"literal semicolon", "a;;b", "a;b", {}},
      {"semicolon and a letter", "a;xb", "a;xb",
       {at_byte("Warning in quor_mw::process_socket_data(), semicolon found?", 2)}},
      {"text around tags", "one;tping;two;sx;data;ex;three", "one[tag ping||0]two[tag x|data|4]three", {}},
      {"carriage return dropped from data", ";sfoo;1\r\n2;efoo;", "[tag foo|1\n2|3]", {}},
      {"end name mismatch", ";sfoo;bar;ebaz;", "[tag foo|bar|3]",
       {at_byte("Warning quor_mw::process_socket_data(), vce tag 'baz' does not match vcs tag 'foo'.", 14)}},
      {"end tag without start", ";efoo;x", "x",
       {at_byte("Warning in quor_mw::process_socket_data(), end tag '' without start tag.", 1)}},
      {"double start tags", ";sa;1;tb;", "[tag a|1|1][tag b||0]",
       {at_byte("Warning in quor_mw::process_socket_data(), double start tags?  Previous was 'a'.", 6)}},
      {"name of 63 bytes is fine", ";t" + std::string(63, 'n') + ";", "[tag " + std::string(63, 'n') + "||0]", {}},
      {"name of 64 bytes is dropped", ";t" + long_name + "x;", "x",
       {at_byte("Warning in quor_mw::process_socket_data(), vct tag '" + long_name + "' too long?", 65)}},
      {"start name too long", ";s" + long_name + "y", "y",
       {at_byte("Warning in quor_mw::process_socket_data(), vcs tag '" + long_name + "' too long?", 65)}},
      {"names in warnings show control bytes as '?'", ";s\x1b[2Jx;1;tb;", "[tag \x1b[2Jx|1|1][tag b||0]",
       {at_byte("Warning in quor_mw::process_socket_data(), double start tags?  Previous was '?[2Jx'.", 10)}},
      {"echo off and on", "pass" + IAC + DONT + "\x01" + "word" + IAC + DO + "\x01" + "!",
       "pass\n[echo off]word[echo on]!", {}},
      // A telnet server's password prompt: it offers to echo, hears it agreed once, withdraws.
      {"will echo hides the input, wont echo shows it",
       "Password: " + IAC + WILL + "\x01" + IAC + WILL + "\x01" + "x" + IAC + WONT + "\x01" + IAC + WONT + "\x01" + "!",
       "Password: [echo off][reply DO 1][echo off]x[echo on][reply DONT 1][echo on]!", {}},
      {"wont echo without an offer is not answered", "a" + IAC + WONT + "\x01" + "b", "a[echo on]b", {}},
      {"other options are refused once each",
       "a" + IAC + DO + "\x1f" + IAC + DO + "\x1f" + IAC + WILL + "\x1f" + IAC + WILL + std::string(1, '\0') + "b" +
           IAC + WILL + "\x1f" + IAC + WONT + "\x18" + IAC + DONT + "\x18" + "c",
       "a[reply WONT 31][reply DONT 31][reply DONT 0]bc", {}},
      {"escape parameters are text, not tags", "\x1b[0;33mgold\x1b[1;31;40mred\x1b[38;5;208m!\x1b[0m",
       "\x1b[0;33mgold\x1b[1;31;40mred\x1b[38;5;208m!\x1b[0m", {}},
      {"a tag right after an escape's final byte", "\x1b[1;32m;tping;\x1b[0m", "\x1b[1;32m[tag ping||0]\x1b[0m", {}},
      {"a semicolon after the escape is a tag's again", "\x1b[1;32mgreen;x", "\x1b[1;32mgreen;x",
       {at_byte("Warning in quor_mw::process_socket_data(), semicolon found?", 13)}},
      {"an escape without a bracket does not hide a tag", "\x1b;tping;", "\x1b[tag ping||0]", {}},
      {"a broken escape gives way to telnet and the bell", "\x1b[12" + IAC + DONT + "\x01" + "\x1b[3\x07m",
       "\x1b[12\n[echo off]\x1b[3[bell]m", {}},
      {"an escape's private and intermediate bytes", "\x1b[?25;1 q;tx;", "\x1b[?25;1 q[tag x||0]", {}},
      {"IAC IAC is no text", "a" + IAC + IAC + "b", "ab", {}},
      {"other telnet commands vanish", "a" + IAC + "\xf1" + "b", "ab", {}},
      {"bell", "ding\x07" "dong", "ding[bell]dong", {}},
      {"control bytes are text", std::string("a\0b\x1b[1m\r\n", 8), std::string("a\0b\x1b[1m\r\n", 8), {}},
      {"semicolon inside tag data ends it", ";sfoo;a;b;efoo;", "[tag foo|a|1];b",
       {at_byte("Warning in quor_mw::process_socket_data(), semicolon found?", 8)}},
  };
}

// Warnings are checked only after the whole-stream parse, because the split parses log the same
// faults again into the same capture.
TEST(stream_parser, table_whole_and_split_at_every_point) {
  for (const parser_case& c : cases()) {
    log_capture log;
    EXPECT_EQ(parse(c.stream), c.events) << c.what;
    for (const std::string& warning : c.warnings) EXPECT_TRUE(log.contains(warning)) << c.what << ": " << warning;
    if (c.warnings.empty()) {
      EXPECT_EQ(log.text(), "") << c.what;
    }
    // One two-piece parse for each interior position: a stream of n bytes gives n - 1 parses.
    for (size_t cut = 1; cut < c.stream.size(); cut++)
      EXPECT_EQ(parse(c.stream, {cut}), c.events) << c.what << " split at " << cut;
    std::vector<size_t> every;
    for (size_t cut = 1; cut < c.stream.size(); cut++) every.push_back(cut);
    EXPECT_EQ(parse(c.stream, every), c.events) << c.what << " byte by byte";
  }
}

// A tag handler that writes a client message resets the parser, as end_current_line does.
class resetting_sink : public recording_sink {
 public:
  explicit resetting_sink(quor_stream_parser& parser) : parser(parser) {}
  void tag(const char* name, const char* data, int length) override {
    recording_sink::tag(name, data, length);
    // The reset happens inside the callback, while process_socket_data is still working through
    // the same buffer. The rows check that the rest of that buffer, including the end tag, is not
    // emitted as text.
    parser.reset_parser();
  }
  quor_stream_parser& parser;
};

TEST(stream_parser, a_handler_that_resets_the_parser_keeps_the_end_tag_out_of_the_text) {
  struct row {
    std::string stream;
    std::string events;
  } rows[] = {
      {";sfoo;bar;efoo;after", "[tag foo|bar|3]after"},
      {";tfoo;after", "[tag foo||0]after"},
      {"a;sx;1;ex;b;sy;2;ey;c", "a[tag x|1|1]b[tag y|2|1]c"},
  };
  for (const row& r : rows) {
    // Starting at 0 also covers an empty first read.
    for (size_t cut = 0; cut < r.stream.size(); cut++) {
      quor_stream_parser parser;
      resetting_sink sink(parser);
      parser.process_socket_data(r.stream.data(), (int)cut, sink);
      parser.process_socket_data(r.stream.data() + cut, (int)(r.stream.size() - cut), sink);
      EXPECT_EQ(sink.events, r.events) << r.stream << " split at " << cut;
      // After the reset, whatever followed the tag is parsed as text, so the parser must end in
      // state_text.
      EXPECT_EQ(parser.get_state(), quor_stream_parser::state_text) << r.stream;
    }
  }
}

TEST(stream_parser, tag_split_over_two_reads_is_dispatched_once) {
  quor_stream_parser parser;
  recording_sink sink;
  // No event is emitted until the tag is complete, even though its name started in this read.
  parser.process_socket_data(";sfo", 4, sink);
  EXPECT_EQ(sink.events, "");
  // The name's last byte arrives in the second read. The tag is dispatched exactly once, with its
  // full name.
  parser.process_socket_data("o;bar;efoo;", 11, sink);
  EXPECT_EQ(sink.events, "[tag foo|bar|3]");
  EXPECT_EQ(parser.get_state(), quor_stream_parser::state_text);
}

TEST(stream_parser, tag_is_dispatched_when_its_data_ends) {
  quor_stream_parser parser;
  recording_sink sink;
  // The tag is dispatched at the ';' that ends its data, before any end tag arrives.
  parser.process_socket_data(";sfoo;bar;", 10, sink);
  EXPECT_EQ(sink.events, "[tag foo|bar|3]");
}

TEST(stream_parser, long_text_comes_in_runs_of_2560) {
  quor_stream_parser parser;
  recording_sink sink;
  std::string text(6000, 'x');
  parser.process_socket_data(text.data(), (int)text.size(), sink);
  // 6000 bytes split as 2560 + 2560 + 880 within a single call.
  EXPECT_EQ(sink.runs, (std::vector<int>{2560, 2560, 880}));
  EXPECT_EQ(sink.events, text);
}

TEST(stream_parser, overlong_tag_data_is_discarded_and_the_rest_is_text) {
  // The end tag that follows the discarded data is dropped; only the text after the cutoff
  // survives.
  std::string stream = ";sfoo;" + std::string(15000, 'd') + "tail;efoo;";
  log_capture log;
  std::string events = parse(stream);
  EXPECT_EQ(log.count("Warning in quor_mw::process_socket_data(), tagged data was too long, discarding."), 1);
  // The 15000th byte goes with the discarded data; then the parser reads text again.
  EXPECT_EQ(events, "tail");
  // 14999 bytes is the most tag data that is still dispatched whole.
  EXPECT_EQ(parse(";sfoo;" + std::string(14999, 'd') + ";efoo;"), "[tag foo|" + std::string(14999, 'd') + "|14999]");
}

TEST(stream_parser, reset_forgets_an_open_tag) {
  quor_stream_parser parser;
  recording_sink sink;
  // Leaves a start tag open with part of its data.
  parser.process_socket_data(";sfoo;half", 10, sink);
  parser.reset_parser();
  parser.process_socket_data("text", 4, sink);
  EXPECT_EQ(sink.events, "text");
  EXPECT_EQ(parser.get_state(), quor_stream_parser::state_text);
}

// A colourful or hostile server sends stray semicolons all the time: the first one of a
// connection is reported by position, the rest only counted, and the stream's bytes never
// reach the log.
TEST(stream_parser, stray_semicolons_are_reported_once_per_connection_without_the_stream) {
  // Each block holds two stray semicolons, one after "green" and one before "y", so two blocks
  // give four. Only the first is logged. Its report names byte 7013: 7000 'a's, 7 bytes of escape
  // and 5 of "green" put the ';' at 7012, and the byte after it at 7013.
  quor_stream_parser parser;
  recording_sink sink;
  log_capture log;
  // The ';' inside the colour code is a parameter separator, not a stray semicolon.
  std::string block = std::string(7000, 'a') + "\x1b[1;32mgreen;x" + std::string(100, 'b') + ";y";
  parser.process_socket_data(block.data(), (int)block.size(), sink);
  parser.process_socket_data(block.data(), (int)block.size(), sink);
  EXPECT_EQ(sink.events, block + block) << "every ';' that starts no tag is text";
  EXPECT_EQ(log.count("semicolon found?"), 1);
  EXPECT_TRUE(log.contains(at_byte("Warning in quor_mw::process_socket_data(), semicolon found?", 7013)));
  EXPECT_EQ(log.text().find("aaaa"), std::string::npos) << "no stream bytes in the log";
  EXPECT_EQ(log.text().find("green"), std::string::npos);
  // Counted: 2 per block times 2 blocks, even though only one was reported.
  EXPECT_EQ(parser.faults().count(stream_fault_log::stray_semicolon), 4);

  // The end of the connection says how many were only counted; the next one reports afresh.
  parser.set_text_state();
  EXPECT_TRUE(log.contains("quor_mw::process_socket_data() - the connection sent " +
                           std::to_string(2 * block.size()) + " bytes with 3 more stray semicolons (not shown).\n"));
  EXPECT_EQ(parser.bytes_seen(), 0);
  log.clear();
  parser.process_socket_data(";z", 2, sink);
  // Byte 1 again, because positions restart with the connection.
  EXPECT_TRUE(log.contains(at_byte("Warning in quor_mw::process_socket_data(), semicolon found?", 1)));
  // A reset before a client message is no new connection.
  parser.reset_parser();
  parser.process_socket_data(";z", 2, sink);
  // Still one report since the clear: after reset_parser the second ";z" is only counted.
  EXPECT_EQ(log.count("semicolon found?"), 1);
}

// Plain mode, for servers without the game's tags: every ';' is text and nothing is logged
// for it; telnet and the bell work as in the game's mode.
TEST(stream_parser, plain_mode_reads_no_tags) {
  // Each row is checked whole and byte by byte. The log must stay empty even for tag-shaped input.
  const struct {
    std::string stream;
    std::string events;
  } rows[] = {
      {"first;second;third\r\n> ", "first;second;third\r\n> "},
      {";sfoo;bar;efoo;", ";sfoo;bar;efoo;"},
      {"a;;b;", "a;;b;"},
      {";tping;\x1b[0;1;37mx", ";tping;\x1b[0;1;37mx"},
      {"pw: " + IAC + WILL + "\x01" + "ok;" + IAC + WONT + "\x01",
       "pw: [echo off][reply DO 1]ok;[echo on][reply DONT 1]"},
      {"ding\x07;" + IAC + DO + "\x18", "ding[bell];[reply WONT 24]"},
  };
  for (const auto& r : rows) {
    log_capture log;
    EXPECT_EQ(parse(r.stream, {}, true), r.events) << r.stream;
    std::vector<size_t> every;
    for (size_t cut = 1; cut < r.stream.size(); cut++) every.push_back(cut);
    EXPECT_EQ(parse(r.stream, every, true), r.events) << r.stream << " byte by byte";
    EXPECT_EQ(log.text(), "") << r.stream;
  }
  // The mode outlives resets and connections: only the connect chooses it.
  quor_stream_parser parser;
  recording_sink sink;
  parser.set_plain(true);
  parser.reset_parser();
  parser.set_text_state();
  // In game mode this input would hold a tag; here it stays text after both kinds of reset.
  parser.process_socket_data("a;tb;", 5, sink);
  EXPECT_EQ(sink.events, "a;tb;");
}

// A server is refused once per option and connection: the next connection may ask again.
TEST(stream_parser, refusals_and_echo_agreement_start_afresh_with_each_connection) {
  // The same two requests are sent three times: twice on one connection and once after a new one.
  quor_stream_parser parser;
  recording_sink sink;
  const std::string asks = IAC + DO + "\x18" + IAC + WILL + "\x01";
  parser.process_socket_data(asks.data(), (int)asks.size(), sink);
  parser.reset_parser();  // a client message: the same connection
  parser.process_socket_data(asks.data(), (int)asks.size(), sink);
  // The second time, the refused option is not answered again, and the echo offer changes echo
  // without repeating its reply.
  EXPECT_EQ(sink.events, "[reply WONT 24][echo off][reply DO 1][echo off]");
  sink.events.clear();
  parser.set_text_state();
  parser.process_socket_data(asks.data(), (int)asks.size(), sink);
  // After set_text_state, both replies are sent again.
  EXPECT_EQ(sink.events, "[reply WONT 24][echo off][reply DO 1]");
}

// Every kind of framing fault, repeated, adds one report and one count to the log.
TEST(stream_parser, each_kind_of_fault_is_reported_once_per_connection) {
  // 70 bytes is over the name limit, for both the ";t" and ";s" forms.
  std::string long_name(70, 'n');
  // After an overlong name the rest of the tag is text: the "x" keeps the next ";s" from
  // becoming a literal ";;".
  const std::string stream = ";sa;1;tb;" ";eq;" ";sfoo;bar;ebaz;" ";t" + long_name + ";x" + ";s" + long_name + ";x" +
                             ";sd;" + std::string(15000, 'd') + ";x";
  quor_stream_parser parser;
  recording_sink sink;
  log_capture log;
  // Fifty passes of every fault kind on one connection.
  for (int i = 0; i < 50; i++) parser.process_socket_data(stream.data(), (int)stream.size(), sink);
  // Each kind of warning is logged once, however many times it occurs.
  for (const char* warning : {"double start tags?", "without start tag.", "does not match vcs tag", "vct tag 'nn",
                              "vcs tag 'nn", "tagged data was too long", "semicolon found?"})
    EXPECT_EQ(log.count(warning), 1) << warning;
  parser.set_text_state();
  // The start name outlives discarded data, so each repetition's ";sa" is a double start too.
  EXPECT_TRUE(log.contains("98 more double start tags")) << log.text();
  // Fifty overlong data blocks: one reported, 49 counted.
  EXPECT_TRUE(log.contains("49 more overlong tag data"));
  // Fifty passes of roughly 15 KB each still leave the log short.
  EXPECT_LT(log.text().size(), 3000u);
}

}  // namespace
