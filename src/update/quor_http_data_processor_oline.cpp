/*
 * Runs the client side of one HTTP/1.x connection. start_http_GET queues a request in outgoing,
 * get_outgoing hands out its bytes, and process_incoming parses the replies, which may arrive in
 * any pieces. Incoming bytes pass through a phase machine: head lines go through lines and
 * header_line_parse, then the body is read by count, by chunks or until close, and each part goes
 * to the owner's callbacks. finish_message returns the machine to awaiting_status, or to
 * exchange_done once close was agreed. After fail, every entry point returns 0 or -1 until
 * reset_processor.
 */
#include "update/quor_http_data_processor_oline.h"

#include <cstdio>
#include <cstring>

#include "update/http_log_text.h"
#include "util/debug_log.h"
#include "util/words.h"
#include "util/strings.h"

namespace {

// Bytes a request path may carry as they are; the rest are written as %xx.
bool path_byte_is_plain(unsigned char byte) { return byte >= 33 && byte != 127 && byte < 128; }

// Refuses an empty host and any byte at or below space or equal to DEL, so a name holding a blank,
// CR or LF fails. Bytes above 127 pass.
bool host_is_sane(const char* host) {
  if (!*host) return false;
  for (const char* c = host; *c; c++)
    if ((unsigned char)*c < 33 || (unsigned char)*c == 127) return false;
  return true;
}

}  // namespace

quor_http_data_processor_oline::quor_http_data_processor_oline() { reset_processor(); }

// Also replaces the callbacks with a default-made set and clears user_data, so set_callbacks has
// to follow any reset.
void quor_http_data_processor_oline::reset_processor() {
  callbacks = http_processor_callbacks();
  user_data = nullptr;
  close_after_message = false;
  connection_close_agreed = false;
  failed = false;
  request_pending = false;
  request_method[0] = 0;
  lines.reset();
  phase = awaiting_status;
  header_line_count = 0;
  head_bytes = 0;
  warned_connection = false;
  warned_transfer_encoding = false;
  reset_response();
  outgoing.init();
}

// Clears only what one response carries. parse_status_line calls this for every status line, so an
// interim 1xx head leaves nothing behind for the final one. header_line_count and head_bytes are
// not cleared here.
void quor_http_data_processor_oline::reset_response() {
  version_code = 20;
  status_code = 0;
  reason_phrase[0] = 0;
  content_length = -1;
  transfer_encodings[0] = 0;
  chunked = false;
  chunk_left = 0;
  body_in_progress = false;
  body_received = 0;
  response_complete = false;
}

void quor_http_data_processor_oline::set_callbacks(const http_processor_callbacks& given, void* user) {
  callbacks = given;
  user_data = user;
}

// Returns -1 so callers can write "return fail();". failed stays set until reset_processor.
int quor_http_data_processor_oline::fail() {
  failed = true;
  body_in_progress = false;
  return -1;
}

int quor_http_data_processor_oline::start_http_GET(const char* host, const char* path) {
  // Once close was agreed, no further request is taken. request_pending allows only one request in
  // flight at a time.
  if (connection_close_agreed || failed) return 0;
  if (request_pending) {
    if (debug_level > 0)
      debug_log("Error in quor_http_data_processor_oline, attempt to '%s' without completing previous message.\n",
                "start_http_GET");
    return 0;
  }
  // The host goes into a header line as it is: a blank or line ending would forge headers.
  if (!host || !host_is_sane(host)) {
    if (debug_level > 0) debug_log("Error in quor_http_data_processor_oline::start_http_GET(), bad host name.\n");
    return 0;
  }
  // An empty or null path becomes "/".
  if (!path || !*path) path = "/";
  safe_strcpy(request_method, "GET", (int)sizeof request_method);

  // Each piece adds its length to wanted and what outgoing accepted to stored. The two differ only
  // when outgoing ran short of room, which is checked once at the end. Example: the path "/a b" is
  // sent as "/a%20b", and a byte 0xC3 is sent as "%c3".
  static const char hex[] = "0123456789abcdef";
  int wanted = 0, stored = 0;
  auto put = [&](const char* text) {
    int length = (int)strlen(text);
    wanted += length;
    stored += outgoing.write(text, length);
  };
  put("GET ");
  for (const unsigned char* c = (const unsigned char*)path; *c; c++) {
    if (path_byte_is_plain(*c)) {
      char plain[2] = {(char)*c, 0};
      put(plain);
    } else {
      char escaped[4] = {'%', hex[*c >> 4], hex[*c & 15], 0};
      put(escaped);
    }
  }
  put(" HTTP/1.1\r\nHost: ");
  put(host);
  put("\r\nContent-Length: 0\r\nAccept-Encoding: identity\r\n");
  // Setting connection_close_agreed here blocks any second request and makes finish_message move
  // to exchange_done.
  if (close_after_message) {
    put("Connection: close\r\n");
    connection_close_agreed = true;
  }
  put("\r\n");
  // A request queued only in part must not be sent, so the queue is emptied and the processor
  // fails.
  if (stored != wanted) {
    if (debug_level > 0)
      debug_log("Error in quor_http_data_processor_oline::start_http_GET(), unable to queue the request.\n");
    outgoing.init();
    fail();
    return 0;
  }
  request_pending = true;
  return 1;
}

int quor_http_data_processor_oline::get_outgoing(char* buffer, int size) {
  // After a failure nothing is handed out, not even bytes still queued.
  if (failed) return -1;
  return outgoing.read_block(buffer, size);
}

int quor_http_data_processor_oline::process_incoming(const char* data, int count) {
  // Null data, a count of zero or less, or an earlier failure all give -1.
  if (!data || count <= 0 || failed) return -1;
  int at = 0;
  while (at < count) {
    if (phase == exchange_done) {
      // The second byte of the last line ending may still come; anything else is more body
      // than the response announced, or a response nobody asked for.
      if (lines.take_pair_byte(data[at])) {
        at++;
        continue;
      }
      if (debug_level > 0)
        debug_log(
            "Warning in quor_http_data_processor_oline::process_incoming(), %d bytes after the end of the "
            "response.\n",
            count - at);
      return fail();
    }
    // Body phases take as many bytes as the current part allows and then loop. One piece can
    // therefore hold the end of a body and the start of the next response's head.
    if (phase == body_counted || phase == body_until_close || phase == chunk_data) {
      int taken = consume_body(data + at, count - at);
      if (taken < 0) return -1;
      at += taken;
      continue;
    }
    int consumed = 0;
    // feed takes at most one line per call. Its bytes are checked against the limit of the phase
    // they belong to before the line is handled.
    bool complete = lines.feed(data + at, count - at, &consumed);
    at += consumed;
    if (phase == chunk_size_line) {
      // Uses the raw length, so a line already cut to the buffer's size is still measured in full.
      if (lines.line_raw_length() > max_chunk_size_line) {
        if (debug_level > 0)
          debug_log("Warning in quor_http_data_processor_oline::process_incoming(), chunk size line too long.\n");
        return fail();
      }
    } else if (phase == chunk_data_end) {
      if (!lines.line_is_empty()) {
        if (debug_level > 0)
          debug_log(
              "Warning in quor_http_data_processor_oline::process_incoming(), chunk data not followed by a line "
              "ending.\n");
        return fail();
      }
    } else {
      // Status line, header and trailer bytes, endings included, all count toward max_head_bytes.
      // The count is not cleared between an interim 1xx head and the final one.
      head_bytes += consumed;
      if (head_bytes > max_head_bytes) {
        if (debug_level > 0)
          debug_log(
              "Warning in quor_http_data_processor_oline::process_incoming(), response head longer than %d "
              "bytes.\n",
              max_head_bytes);
        return fail();
      }
    }
    // When complete is false the piece ended mid-line. The partial text stays in lines for the
    // next call.
    if (complete && handle_line() < 0) return -1;
  }
  return 1;
}

int quor_http_data_processor_oline::handle_line() {
  const char* line = lines.line();
  switch (phase) {
    case awaiting_status:
      // Empty lines before a status line are skipped.
      if (lines.line_is_empty()) return 1;
      return header_line_parse(line) ? 1 : -1;
    case in_headers:
      if (lines.line_is_empty()) return end_of_head();
      return header_line_parse(line) ? 1 : -1;
    case chunk_size_line:
      return parse_chunk_size(line);
    case chunk_data_end:
      // That the line was empty was already checked in process_incoming.
      phase = chunk_size_line;
      return 1;
    case chunk_trailer:
      // Trailer fields are not used; they only count against the head's limits.
      if (lines.line_is_empty()) return finish_message();
      // Fails once trailers push the line count past max_header_lines.
      return count_head_line() ? 1 : fail();
    default:
      return 1;
  }
}

bool quor_http_data_processor_oline::count_head_line() {
  if (++header_line_count <= max_header_lines) return true;
  if (debug_level > 0)
    debug_log("Warning in quor_http_data_processor_oline::header_line_parse(), more than %d header lines.\n",
              max_header_lines);
  return false;
}

// Example: "1a;x=y" gives size 26, and reading stops at ';'.
int quor_http_data_processor_oline::parse_chunk_size(const char* line) {
  // Hex digits; extensions after them (";name=value") are ignored. Sizes past 2^60 cannot be real.
  long long size = 0;
  int digits = 0;
  for (const char* c = line; *c; c++, digits++) {
    int value = *c >= '0' && *c <= '9' ? *c - '0' : *c >= 'a' && *c <= 'f' ? *c - 'a' + 10
                                                    : *c >= 'A' && *c <= 'F' ? *c - 'A' + 10
                                                                             : -1;
    if (value < 0) break;
    // With more than 20 digits, digits is set to 0 so the line is refused like one with none.
    // Stopping once size passes 2^56 keeps the next step near 2^60 at most.
    if (digits >= 20 || size > (1LL << 56)) {
      digits = 0;
      break;
    }
    size = size * 16 + value;
  }
  if (digits == 0) {
    char excerpt[http_log_excerpt_size];
    http_log_excerpt(line, excerpt, (int)sizeof excerpt);
    if (debug_level > 0)
      debug_log("Warning in quor_http_data_processor_oline::process_incoming(), bad chunk size line '%s'.\n",
                excerpt);
    return fail();
  }
  // A zero size marks the last chunk: trailer lines follow until an empty line.
  if (size == 0) {
    phase = chunk_trailer;
    return 1;
  }
  chunk_left = size;
  phase = chunk_data;
  return 1;
}

// Answers 1xx, 204 and 304 and replies to HEAD have no body. Over HTTP/1.1, a transfer coding
// other than identity means a body. Otherwise a body follows unless Content-Length is 0; a missing
// length (-1) means reading until close. Example: 200 with "Content-Length: 0" gives false.
bool quor_http_data_processor_oline::body_follows() const {
  if ((status_code >= 100 && status_code <= 199) || status_code == 204 || status_code == 304) return false;
  if (strcmp(request_method, "HEAD") == 0) return false;
  if (version_code > 10 && transfer_encodings[0] && !word_in_list("identity", transfer_encodings)) return true;
  return content_length > 0 || content_length < 0;
}

int quor_http_data_processor_oline::end_of_head() {
  if (status_code == 0) return fail();
  if (status_code >= 100 && status_code <= 199) {
    // An interim answer ("100 Continue", "103 Early Hints"): the final response follows on
    // the same connection, so the owner never hears of it.
    phase = awaiting_status;
    return 1;
  }
  bool body = body_follows();
  // A chunked coding counts only where the version knows it.
  if (version_code <= 10) chunked = false;
  // The owner sees the head before any body and may refuse it. A missing callback counts as a
  // refusal.
  if (!callbacks.callback_message_received || !callbacks.callback_message_received(this, user_data)) return fail();
  if (!body) return finish_message();
  body_in_progress = true;
  if (chunked)
    phase = chunk_size_line;
  else if (content_length >= 0)
    phase = body_counted;
  else
    phase = body_until_close;
  // Reached when a transfer coding other than chunked made body_follows true while Content-Length
  // is 0: the empty counted body ends at once.
  if (phase == body_counted && content_length == 0) return finish_message();
  return 1;
}

int quor_http_data_processor_oline::consume_body(const char* data, int count) {
  // Skips the second byte of the ending of the line before this body part, counting it as one
  // consumed byte. The call clears pending_ending, so only the first byte after a line is tested.
  if (lines.take_pair_byte(data[0])) return 1;
  // Example: Content-Length 10 with 7 received and 5 fed gives run 3. The other 2 bytes go round
  // the loop in process_incoming to the next phase. When reading until close, the whole piece is
  // taken.
  long long left = phase == body_counted ? content_length - body_received : phase == chunk_data ? chunk_left : count;
  int run = left < count ? (int)left : count;
  if (deliver_body(data, run) < 0) return -1;
  if (phase == body_counted && body_received == content_length) {
    if (finish_message() < 0) return -1;
  } else if (phase == chunk_data) {
    chunk_left -= run;
    if (chunk_left == 0) phase = chunk_data_end;
  }
  return run;
}

int quor_http_data_processor_oline::deliver_body(const char* data, int length) {
  // Counts the bytes before the callback, so a refused part is still included in body_received.
  body_received += length;
  if (!callbacks.callback_content_data_received ||
      !callbacks.callback_content_data_received(this, user_data, data, length))
    return fail();
  return 1;
}

int quor_http_data_processor_oline::finish_message() {
  body_in_progress = false;
  response_complete = true;
  request_pending = false;
  // The phase changes and request_pending clears before message_complete, so the owner can queue
  // its next request from inside that callback.
  phase = connection_close_agreed ? exchange_done : awaiting_status;
  if (!callbacks.message_complete || !callbacks.message_complete(this, user_data)) return fail();
  // connection_close is called only after message_complete succeeded, and only when close was
  // agreed.
  if (connection_close_agreed && callbacks.connection_close) callbacks.connection_close(this, user_data);
  return 1;
}

// A body read until close ends normally here. response_complete stays true until the next status
// line, so a close after a finished response returns 1. Any other close cuts a response short and
// fails after logging where it stopped.
int quor_http_data_processor_oline::process_connection_closed() {
  if (failed) return -1;
  if (phase == body_until_close) return finish_message();
  if (response_complete) return 1;
  char where[128];
  if (phase == body_counted)
    snprintf(where, sizeof where, "after %lld of %lld body bytes", body_received, content_length);
  else if (phase == chunk_size_line || phase == chunk_data || phase == chunk_data_end || phase == chunk_trailer)
    snprintf(where, sizeof where, "inside the chunked body after %lld bytes", body_received);
  else if (phase == in_headers)
    snprintf(where, sizeof where, "inside the response head");
  else
    snprintf(where, sizeof where, "before a response arrived");
  if (debug_level > 0)
    debug_log("Warning in quor_http_data_processor_oline::process_connection_closed(), the connection closed %s.\n",
              where);
  return fail();
}
