/*
 * Tests quor_http_data_processor_oline both as a reader of HTTP responses and as a writer of GET
 * requests. run_exchange makes a fresh processor for each exchange and hooks a recorder to it
 * through set_callbacks, so every callback counts into that recorder or appends to its body. It
 * starts a GET that agrees on closing the connection, feeds the response in pieces and gathers the
 * results and the captured log into an outcome. The table test runs each response_case whole, then
 * cut in two at every position, then one byte at a time, and all three runs must give equal
 * outcomes, so the parser's state has to carry over any read boundary. The other tests cover
 * request bytes, path encoding, refused requests, version words, head limits, refusals by the
 * owner, empty input and reset.
 */
#include "update/quor_http_data_processor_oline.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "support/log_capture.h"

namespace {

// What the owner heard from one exchange.
struct recorder {
  std::string body;
  int heads = 0;
  int completes = 0;
  int closes = 0;
  int status_at_head = 0;
  // Starts at -2 so it differs from -1, the value get_content_length gives when no length is known
  // (see reset_clears_everything), and so shows whether the head callback ran at all.
  long long length_at_head = -2;
  // Each callback returns these flags as 1 or 0, and a 0 makes the processor fail the exchange, as
  // owner_refusals_end_the_exchange checks.
  bool accept_head = true;
  bool accept_body = true;
  bool accept_complete = true;

  // None of the lambdas captures anything. Each one reaches its recorder through the self pointer
  // passed to set_callbacks, so that recorder must stay alive for as long as the processor can
  // call back.
  static http_processor_callbacks callbacks() {
    http_processor_callbacks c;
    c.connection_close = [](quor_http_data_processor_oline*, void* self) { static_cast<recorder*>(self)->closes++; };
    c.callback_message_received = [](quor_http_data_processor_oline* p, void* self) {
      recorder* r = static_cast<recorder*>(self);
      r->heads++;
      // Read while the head callback runs, so the test sees what was known once the head ended,
      // for example 3 for "Content-Length: 3" in response_fields.
      r->status_at_head = p->get_status_code();
      r->length_at_head = p->get_content_length();
      return r->accept_head ? 1 : 0;
    };
    c.message_complete = [](quor_http_data_processor_oline*, void* self) {
      recorder* r = static_cast<recorder*>(self);
      r->completes++;
      return r->accept_complete ? 1 : 0;
    };
    c.callback_content_data_received = [](quor_http_data_processor_oline*, void* self, const char* data, int n) {
      recorder* r = static_cast<recorder*>(self);
      // Body pieces are appended in arrival order, so a split run must deliver the same bytes, in
      // the same order, as a whole run.
      r->body.append(data, (size_t)n);
      return r->accept_body ? 1 : 0;
    };
    return c;
  }
};

struct outcome {
  int result = 0;        // the last process_incoming answer
  int after_close = 0;   // process_connection_closed, when feeding went through
  std::string body;
  int heads = 0;
  int completes = 0;
  int closes = 0;
  int status = 0;
  std::string log;
  // The log is left out, so split runs only have to match in result, callbacks, body and status.
  // The table test checks the whole run's log by itself.
  bool operator==(const outcome& o) const {
    return result == o.result && after_close == o.after_close && body == o.body && heads == o.heads &&
           completes == o.completes && closes == o.closes && status == o.status;
  }
};

// Lets gtest print both outcomes when an EXPECT_EQ on them fails.
std::ostream& operator<<(std::ostream& out, const outcome& o) {
  return out << "result " << o.result << " after_close " << o.after_close << " body '" << o.body << "' heads "
             << o.heads << " completes " << o.completes << " closes " << o.closes << " status " << o.status;
}

// Feeds the response in the pieces that `cuts` mark, as a socket might deliver it.
outcome run_exchange(const std::string& response, const std::vector<size_t>& cuts, bool close_at_end = true) {
  // Opened before the processor, so it captures everything that exchange logs until o.log is read
  // below.
  log_capture log;
  quor_http_data_processor_oline p;
  recorder r;
  p.set_callbacks(recorder::callbacks(), &r);
  // Makes every exchange agree on "Connection: close", which is why the table test can expect
  // closes to equal completes.
  p.set_close_after_message(true);
  // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions that
  // return void.
  EXPECT_EQ(p.start_http_GET("dl.example", "/f"), 1);
  outcome o;
  size_t from = 0;
  // The response size goes last, so the final piece runs to the end. Cuts must be ascending: for a
  // 10-byte response with cuts {3}, the bytes 0 to 2 are fed first and then bytes 3 to 9.
  std::vector<size_t> ends = cuts;
  ends.push_back(response.size());
  for (size_t end : ends) {
    // Skips a cut at 0 or a repeated cut, so no piece is ever empty.
    if (end <= from) continue;
    o.result = p.process_incoming(response.data() + from, (int)(end - from));
    from = end;
    // After the first negative answer nothing more is fed, so result holds the failing answer.
    if (o.result < 0) break;
  }
  // The close is reported only after successful feeding, so after_close stays 0 for a failed
  // exchange, which the table reads as "not asked".
  if (o.result > 0 && close_at_end) o.after_close = p.process_connection_closed();
  o.body = r.body;
  o.heads = r.heads;
  o.completes = r.completes;
  o.closes = r.closes;
  o.status = p.get_status_code();
  o.log = log.text();
  return o;
}

// Counts matches that overlap, because each search restarts one byte after the last match: "aa"
// occurs twice in "aaa".
int occurrences(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) n++;
  return n;
}

// One expected exchange. result is the last process_incoming answer and completes also gives the
// expected number of connection_close calls.
struct response_case {
  const char* name;
  std::string bytes;
  int result;
  int after_close;  // 0: not asked (the exchange failed)
  const char* body;
  int completes;
  int status;
  const char* log;  // a part of the log the case must write, or nullptr for a silent one
};

// Makes gtest print the case's name instead of its raw bytes.
void PrintTo(const response_case& c, std::ostream* out) { *out << c.name; }

const std::string ok_head = "HTTP/1.1 200 OK\r\n";

// A worked pair: "Content-Length: 5" followed by "hello!" delivers "hello" and one completion,
// then answers -1 for the extra byte. The same head followed by only "hel" answers 1 while feeding
// and -1 when the connection closes.
std::vector<response_case> response_cases() {
  return {
      {"content length", ok_head + "Content-Length: 5\r\n\r\nhello", 1, 1, "hello", 1, 200, nullptr},
      {"sixth byte is not body", ok_head + "Content-Length: 5\r\n\r\nhello!", -1, 0, "hello", 1, 200,
       "1 bytes after the end of the response"},
      {"no reason phrase", "HTTP/1.1 200\r\nContent-Length: 5\r\n\r\nhello", -1, 0, "", 0, 0,
       "failed to parse response line 'HTTP/1.1 200'"},
      {"length without a blank after the colon is ignored", ok_head + "Content-Length:5\r\n\r\nhello", 1, 1,
       "hello", 1, 200, nullptr},
      {"length in letters", ok_head + "Content-Length: five\r\n\r\nhello", -1, 0, "", 0, 200,
       "got bad content length, line: Content-Length: five"},
      {"negative length", ok_head + "Content-Length: -5\r\n\r\n", -1, 0, "", 0, 200, "got bad content length"},
      {"two different lengths", ok_head + "Content-Length: 5\r\nContent-Length: 6\r\n\r\nhello!", -1, 0, "", 0,
       200, "got bad content length"},
      {"the same length twice", ok_head + "Content-Length: 5\r\ncontent-length:\t+5\r\n\r\nhello", 1, 1, "hello",
       1, 200, nullptr},
      {"length minus zero", ok_head + "Content-Length: -0\r\n\r\n", 1, 1, "", 1, 200, nullptr},
      {"zero length", ok_head + "Content-Length: 0\r\n\r\n", 1, 1, "", 1, 200, nullptr},
      {"gzip and chunked read as chunked",
       ok_head + "Transfer-Encoding: gzip, chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n", 1, 1, "hello", 1, 200,
       nullptr},
      {"identity without length runs until the close", ok_head + "Transfer-Encoding: identity\r\n\r\nhello world",
       1, 1, "hello world", 1, 200, nullptr},
      {"chunked", ok_head + "Transfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n", 1, 1, "hello", 1, 200,
       nullptr},
      {"chunked with extension, two chunks and a trailer",
       ok_head + "Transfer-Encoding: chunked\r\n\r\n3;name=value\r\nhel\r\nA\r\nlo world!!\r\n0\r\nX-Sum: 1\r\n\r\n",
       1, 1, "hello world!!", 1, 200, nullptr},
      {"bad chunk size", ok_head + "Transfer-Encoding: chunked\r\n\r\nzz\r\nhello\r\n0\r\n\r\n", -1, 0, "", 0, 200,
       "bad chunk size line 'zz'"},
      {"empty chunk size line", ok_head + "Transfer-Encoding: chunked\r\n\r\n\r\n", -1, 0, "", 0, 200,
       "bad chunk size line ''"},
      {"chunk longer than its size", ok_head + "Transfer-Encoding: chunked\r\n\r\n5\r\nhelloX\r\n0\r\n\r\n", -1, 0,
       "hello", 0, 200, "chunk data not followed by a line ending"},
      {"chunk size past any real body", ok_head + "Transfer-Encoding: chunked\r\n\r\n7fffffffffffffffff\r\n", -1,
       0, "", 0, 200, "bad chunk size line"},
      {"204 has no body", "HTTP/1.1 204 No Content\r\n\r\n", 1, 1, "", 1, 204, nullptr},
      {"304 has no body despite its length", "HTTP/1.1 304 Not Modified\r\nContent-Length: 5\r\n\r\n", 1, 1, "", 1,
       304, nullptr},
      {"line feeds alone", "HTTP/1.1 200 OK\nContent-Length: 5\n\nhello", 1, 1, "hello", 1, 200, nullptr},
      {"line feeds alone, chunked", "HTTP/1.1 200 OK\nTransfer-Encoding: chunked\n\n5\nhello\n0\n\n", 1, 1, "hello",
       1, 200, nullptr},
      {"line feed and carriage return", "HTTP/1.1 200 OK\n\rContent-Length: 5\n\r\n\rhello", 1, 1, "hello", 1, 200,
       nullptr},
      {"carriage returns alone", "HTTP/1.1 200 OK\rContent-Length: 5\r\rhello", 1, 1, "hello", 1, 200, nullptr},
      {"empty lines before the status line", "\r\n\r\n" + ok_head + "Content-Length: 2\r\n\r\nhi", 1, 1, "hi", 1,
       200, nullptr},
      {"interim answers are passed over",
       "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 103 Early Hints\r\nLink: </a>\r\n\r\n" + ok_head +
           "Content-Length: 2\r\n\r\nhi",
       1, 1, "hi", 1, 200, nullptr},
      {"garbage status line", "SSH-2.0-OpenSSH_9.2\r\n\r\n", -1, 0, "", 0, 0,
       "failed to parse response line 'SSH-2.0-OpenSSH_9.2'"},
      {"control bytes are quoted, not logged", "\x1b[2J\x01 junk\r\n", -1, 0, "", 0, 0,
       "failed to parse response line '\\x1b[2J\\x01 junk'"},
      {"status zero", "HTTP/1.1 0 Zero\r\n\r\n", -1, 0, "", 0, 0, "failed to parse response line"},
      {"status in letters", "HTTP/1.1 OK 200\r\n\r\n", -1, 0, "", 0, 0, "failed to parse response line"},
      {"lower-case names", "http/1.1 200 ok\r\ncontent-length: 2\r\n\r\nhi", 1, 1, "hi", 1, 200, nullptr},
      {"unknown version still parses", "HTTP/2 200 OK\r\nContent-Length: 2\r\n\r\nhi", 1, 1, "hi", 1, 200, nullptr},
      {"HTTP/1.0 does not know chunked", "HTTP/1.0 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello", 1, 1,
       "5\r\nhello", 1, 200, nullptr},
      {"404 body reaches the owner", "HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\nnope", 1, 1, "nope", 1,
       404, nullptr},
      {"body cut short", ok_head + "Content-Length: 5\r\n\r\nhel", 1, -1, "hel", 0, 200,
       "the connection closed after 3 of 5 body bytes"},
      {"chunked body cut short", ok_head + "Transfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n", 1, -1, "hello", 0,
       200, "the connection closed inside the chunked body after 5 bytes"},
      {"head cut short", ok_head + "Content-Le", 1, -1, "", 0, 200, "the connection closed inside the response head"},
      {"data after the last chunk", ok_head + "Transfer-Encoding: chunked\r\n\r\n0\r\n\r\nextra", -1, 0, "", 1, 200,
       "5 bytes after the end of the response"},
  };
}

class response_table : public ::testing::TestWithParam<response_case> {};

TEST_P(response_table, whole_and_split_at_every_byte) {
  const response_case& c = GetParam();
  outcome whole = run_exchange(c.bytes, {});
  EXPECT_EQ(whole.result, c.result);
  EXPECT_EQ(whole.after_close, c.after_close);
  EXPECT_EQ(whole.body, c.body);
  EXPECT_EQ(whole.completes, c.completes);
  EXPECT_EQ(whole.closes, c.completes);  // every exchange here agreed on "Connection: close"
  // Interim 1xx answers are passed over without reaching the owner, so even the case with two of
  // them may call the head callback at most once.
  EXPECT_LE(whole.heads, 1);
  EXPECT_EQ(whole.status, c.status);
  // A case that names a log text must write it somewhere in the log, and a case with nullptr must
  // write nothing at all.
  if (c.log)
    EXPECT_NE(whole.log.find(c.log), std::string::npos) << whole.log;
  else
    EXPECT_EQ(whole.log, "");
  // Read boundaries never matter: two pieces cut at every position, and one byte at a time.
  for (size_t cut = 1; cut < c.bytes.size(); cut++) {
    // The cuts run from 1 to size - 1, so both pieces always hold at least one byte.
    outcome split = run_exchange(c.bytes, {cut});
    EXPECT_EQ(split, whole) << "cut at " << cut;
  }
  std::vector<size_t> every;
  // Cutting at every position makes each call to process_incoming carry exactly one byte.
  for (size_t i = 1; i < c.bytes.size(); i++) every.push_back(i);
  EXPECT_EQ(run_exchange(c.bytes, every), whole) << "one byte at a time";
}

// gtest accepts only letters, digits and underscores in parameter names, so every other character
// becomes '_'. For example, "204 has no body" becomes "204_has_no_body". The names must also stay
// unique across the table.
INSTANTIATE_TEST_SUITE_P(http_processor, response_table, ::testing::ValuesIn(response_cases()),
                         [](const ::testing::TestParamInfo<response_case>& info) {
                           std::string name;
                           for (const char* c = info.param.name; *c; c++)
                             name += isalnum((unsigned char)*c) ? *c : '_';
                           return name;
                         });

TEST(http_processor, request_bytes) {
  quor_http_data_processor_oline p;
  p.set_close_after_message(true);
  ASSERT_EQ(p.start_http_GET("dl.example", "/soundpack/file_manifest_audio.txt.gz"), 1);
  EXPECT_TRUE(p.is_connection_close_agreed());
  std::string sent;
  char piece[7];  // small pieces: the queue hands the request on in order
  // Drains the queue seven bytes at a time until get_outgoing returns 0. The joined pieces must
  // equal the whole request, so nothing is lost or reordered between calls.
  for (int n; (n = p.get_outgoing(piece, (int)sizeof piece)) > 0;) sent.append(piece, (size_t)n);
  EXPECT_EQ(sent,
            "GET /soundpack/file_manifest_audio.txt.gz HTTP/1.1\r\nHost: dl.example\r\nContent-Length: 0\r\n"
            "Accept-Encoding: identity\r\nConnection: close\r\n\r\n");
  // A further call returns 0 once the request has been fully handed on.
  EXPECT_EQ(p.get_outgoing(piece, (int)sizeof piece), 0);
}

// Spaces, control bytes and bytes from 0x80 up become lower-case %xx, while the listed punctuation
// passes through unchanged. An empty or null path becomes "/", and CR LF in a path is encoded, so
// it cannot start a header line of its own.
TEST(http_processor, request_path_encoding) {
  struct row {
    const char* path;
    const char* line;
  } rows[] = {
      {"/a b", "GET /a%20b HTTP/1.1"},
      {"", "GET / HTTP/1.1"},
      {nullptr, "GET / HTTP/1.1"},
      {"/\x01\t\x7f\x80\xff", "GET /%01%09%7f%80%ff HTTP/1.1"},
      {"/ok~!$&'()*+,;=:@%?q=1", "GET /ok~!$&'()*+,;=:@%?q=1 HTTP/1.1"},
      {"/x\r\nHost: evil", "GET /x%0d%0aHost:%20evil HTTP/1.1"},
  };
  for (const row& r : rows) {
    quor_http_data_processor_oline p;
    ASSERT_EQ(p.start_http_GET("h", r.path), 1);
    char out[512];
    int n = p.get_outgoing(out, (int)sizeof out);
    std::string request(out, (size_t)n);
    EXPECT_EQ(request.substr(0, request.find("\r\n")), r.line);
    // Without set_close_after_message the request carries no Connection header.
    EXPECT_EQ(request.find("Connection:"), std::string::npos);  // not asked for
  }
}

// A second GET before the first response completes is refused. With close agreed it is refused
// silently, and otherwise it is refused with a logged error. Once a response completes, a new GET
// is accepted. A host that is empty, contains a space or contains CR LF is refused and leaves
// nothing to send, and so is a null host.
TEST(http_processor, refused_requests) {
  log_capture log;
  quor_http_data_processor_oline p;
  p.set_close_after_message(true);
  ASSERT_EQ(p.start_http_GET("h", "/a"), 1);
  // The connection closes after this exchange: no second request, and no complaint about it.
  EXPECT_EQ(p.start_http_GET("h", "/b"), 0);
  EXPECT_EQ(log.text(), "");

  quor_http_data_processor_oline keep;
  recorder r;
  keep.set_callbacks(recorder::callbacks(), &r);
  ASSERT_EQ(keep.start_http_GET("h", "/a"), 1);
  EXPECT_EQ(keep.start_http_GET("h", "/b"), 0);
  EXPECT_TRUE(log.contains(
      "Error in quor_http_data_processor_oline, attempt to 'start_http_GET' without completing previous message."));
  std::string response = ok_head + "Content-Length: 0\r\n\r\n";
  // A zero-length body completes the message at once, which is what lets the next start_http_GET
  // succeed.
  ASSERT_EQ(keep.process_incoming(response.data(), (int)response.size()), 1);
  EXPECT_EQ(keep.start_http_GET("h", "/b"), 1);

  for (const char* host : {"", "a b", "h\r\nX-Forged: 1"}) {
    quor_http_data_processor_oline q;
    EXPECT_EQ(q.start_http_GET(host, "/"), 0) << host;
    EXPECT_EQ(q.get_outgoing(nullptr, 0), 0);
  }
  quor_http_data_processor_oline q;
  EXPECT_EQ(q.start_http_GET(nullptr, "/"), 0);
}

// The expected codes are 10 for 1.0 and 11 for 1.1 in either case, 0 for the words the table maps
// to 0, and 20 for any other word. Only a word that does not begin with "HTTP/" warns, so "HTTP/2"
// gives 20 with no warning.
TEST(http_processor, version_numbers) {
  struct row {
    const char* word;
    int code;
    bool warns;
  } rows[] = {
      {"HTTP/1.0", 10, false}, {"HTTP/1.1", 11, false}, {"http/1.1", 11, false}, {"HTTP/0.9", 0, false},
      {"HTTP/.5", 0, false},   {"HTTP/00.25", 0, false}, {"HTTP/0.0", 20, false}, {"HTTP/2", 20, false},
      {"HTTP/2.0", 20, false}, {"HTTP/1.10", 20, false}, {"HTTP/", 20, false},   {"HTTP/0.9x", 20, false},
      {"FTP/1.0", 20, true},   {"", 20, true},
  };
  for (const row& r : rows) {
    log_capture log;
    // Called on the class itself, with no processor instance.
    EXPECT_EQ(quor_http_data_processor_oline::try_extract_http_version_number(r.word), r.code) << r.word;
    EXPECT_EQ(log.contains("Warning in quor_http_data_processor_oline::try_extract_http_version_number(), got bad "
                           "http version '" +
                           std::string(r.word) + "'."),
              r.warns)
        << r.word;
  }
}

TEST(http_processor, response_fields) {
  quor_http_data_processor_oline p;
  recorder r;
  p.set_callbacks(recorder::callbacks(), &r);
  // No request was started, yet the response is still parsed. The reason phrase keeps its inner
  // double space and everything up to the line end.
  std::string response = "HTTP/1.1 206 Partial  Content here\r\nContent-Length: 3\r\nConnection: close\r\n\r\nabc";
  ASSERT_EQ(p.process_incoming(response.data(), (int)response.size()), 1);
  EXPECT_EQ(p.get_version_code(), 11);
  EXPECT_EQ(p.get_status_code(), 206);
  EXPECT_STREQ(p.get_reason_phrase(), "Partial  Content here");
  EXPECT_EQ(r.length_at_head, 3);
  // The server's "Connection: close" is agreement enough.
  EXPECT_TRUE(p.is_connection_close_agreed());
  EXPECT_EQ(r.closes, 1);
  EXPECT_TRUE(p.is_response_complete());
}

// A bad or questionable Connection or Transfer-Encoding line is ignored, and even when it repeats
// the log gets exactly one warning, with no other warning besides it. Valid Connection lines log
// nothing.
TEST(http_processor, ignored_header_lines_warn_once) {
  struct row {
    const char* lines;
    const char* warning;  // nullptr: silent
  } rows[] = {
      {"Connection: keep-alive, TE\r\nConnection: close\r\n", nullptr},
      {"Connection:\r\n", "got bad Connection: line: Connection:"},
      {"Connection: upgrade\r\nConnection: upgrade2\r\n", "got questionable Connection: line: Connection: upgrade"},
      {"Transfer-Encoding:\r\nTransfer-Encoding:\r\n", "got bad transfer encoding line: Transfer-Encoding:"},
  };
  for (const row& r : rows) {
    // The Content-Length line added after the tested lines shows that parsing goes on normally
    // after an ignored line.
    std::string response = ok_head + r.lines + "Content-Length: 2\r\n\r\nhi";
    outcome o = run_exchange(response, {});
    EXPECT_EQ(o.result, 1) << r.lines;
    EXPECT_EQ(o.body, "hi");
    if (r.warning) {
      EXPECT_EQ(occurrences(o.log, r.warning), 1) << o.log;
      EXPECT_EQ(occurrences(o.log, "Warning in"), 1) << o.log;
    } else {
      EXPECT_EQ(o.log, "") << r.lines;
    }
  }
}

TEST(http_processor, head_limits) {
  std::string filler;
  // filler holds max_header_lines lines, numbered from 0.
  for (int i = 0; i < quor_http_data_processor_oline::max_header_lines; i++)
    filler += "X-Filler-" + std::to_string(i) + ": v\r\n";
  // Exactly at the limit: fine.
  outcome at_limit = run_exchange(ok_head + filler.substr(filler.find("\r\n") + 2) + "Content-Length: 2\r\n\r\nhi", {});
  EXPECT_EQ(at_limit.result, 1);
  EXPECT_EQ(at_limit.body, "hi");

  outcome too_many = run_exchange(ok_head + filler + "Content-Length: 2\r\n\r\nhi", {});
  EXPECT_EQ(too_many.result, -1);
  // The limit is hit inside the head, so the head callback never runs.
  EXPECT_EQ(too_many.heads, 0);
  EXPECT_NE(too_many.log.find("more than 100 header lines"), std::string::npos);

  // One endless line is cut in memory and ends the exchange once the head passes its size.
  outcome long_line = run_exchange(ok_head + "X-Long: " + std::string(70000, 'a') + "\r\n\r\n", {});
  EXPECT_EQ(long_line.result, -1);
  EXPECT_NE(long_line.log.find("response head longer than 65536 bytes"), std::string::npos);

  // Blank lines are skipped before a status line, yet 70000 of them still end the exchange.
  outcome blank_lines = run_exchange(std::string(70000, '\n'), {});
  EXPECT_EQ(blank_lines.result, -1);

  // A chunk size line carrying a 5000-byte extension is refused as too long.
  outcome long_chunk_line =
      run_exchange(ok_head + "Transfer-Encoding: chunked\r\n\r\n5;" + std::string(5000, 'x') + "\r\n", {});
  EXPECT_EQ(long_chunk_line.result, -1);
  EXPECT_NE(long_chunk_line.log.find("chunk size line too long"), std::string::npos);

  // A trailer of twice max_header_lines lines fails before the message can complete.
  outcome long_trailer =
      run_exchange(ok_head + "Transfer-Encoding: chunked\r\n\r\n0\r\n" + filler + filler + "\r\n", {});
  EXPECT_EQ(long_trailer.result, -1);
  EXPECT_EQ(long_trailer.completes, 0);
}

// Each row refuses exactly one of the three callbacks. Any refusal makes the feeding call return
// -1 and sets has_failed, and connection_close is never called. After a refused head, no body
// bytes reach the owner.
TEST(http_processor, owner_refusals_end_the_exchange) {
  std::string response = ok_head + "Content-Length: 5\r\n\r\nhello";
  struct row {
    bool head, body, complete;
  } rows[] = {{false, true, true}, {true, false, true}, {true, true, false}};
  for (const row& r : rows) {
    quor_http_data_processor_oline p;
    recorder rec;
    rec.accept_head = r.head;
    rec.accept_body = r.body;
    rec.accept_complete = r.complete;
    p.set_callbacks(recorder::callbacks(), &rec);
    EXPECT_EQ(p.process_incoming(response.data(), (int)response.size()), -1);
    EXPECT_TRUE(p.has_failed());
    EXPECT_EQ(rec.closes, 0);
    if (!r.head) {
      EXPECT_EQ(rec.body, "");
    }
    // Every later call fails too.
    EXPECT_EQ(p.process_incoming("x", 1), -1);
    EXPECT_EQ(p.get_outgoing(nullptr, 0), -1);
    EXPECT_EQ(p.process_connection_closed(), -1);
  }
  // Missing callbacks count as refusals.
  quor_http_data_processor_oline bare;
  EXPECT_EQ(bare.process_incoming(response.data(), (int)response.size()), -1);
}

TEST(http_processor, nothing_and_empty_input) {
  log_capture log;
  quor_http_data_processor_oline p;
  // Zero-length or null input answers -1 without marking the processor failed. A close before any
  // response answers -1 and logs why.
  EXPECT_EQ(p.process_incoming("x", 0), -1);
  EXPECT_EQ(p.process_incoming(nullptr, 3), -1);
  EXPECT_FALSE(p.has_failed());
  EXPECT_EQ(p.process_connection_closed(), -1);
  EXPECT_TRUE(log.contains("the connection closed before a response arrived."));
}

// reset_processor clears the failure, the close agreement, the status, the length (back to -1),
// the outgoing queue and the callbacks. A response fed after a reset therefore fails without
// reaching the recorder.
TEST(http_processor, reset_clears_everything) {
  quor_http_data_processor_oline p;
  recorder r;
  p.set_callbacks(recorder::callbacks(), &r);
  p.set_close_after_message(true);
  ASSERT_EQ(p.start_http_GET("h", "/"), 1);
  // "junk" is not a status line, so the processor is failed before the reset.
  EXPECT_EQ(p.process_incoming("junk\r\n", 6), -1);
  p.reset_processor();
  EXPECT_FALSE(p.has_failed());
  EXPECT_FALSE(p.is_connection_close_agreed());
  EXPECT_EQ(p.get_status_code(), 0);
  EXPECT_EQ(p.get_content_length(), -1);
  EXPECT_EQ(p.get_outgoing(nullptr, 0), 0);
  // The callbacks went too.
  std::string response = ok_head + "Content-Length: 0\r\n\r\n";
  EXPECT_EQ(p.process_incoming(response.data(), (int)response.size()), -1);
  EXPECT_EQ(r.heads, 0);
}

}  // namespace
