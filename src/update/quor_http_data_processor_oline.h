// Transport-free HTTP/1.1 client exchange: builds a GET request into an outgoing queue and parses
// the response it is fed, in any pieces, calling its owner back for the header block, each run of
// body bytes and the end of the message. It never touches a socket.
#pragma once

#include "net/quor_socket_data_queue.h"
#include "update/http_line_assembler.h"

class quor_http_data_processor_oline;

// Each callback gets the processor and the owner's user data; a missing one counts as a refusal.
struct http_processor_callbacks {
  void (*connection_close)(quor_http_data_processor_oline* processor, void* user) = nullptr;
  // The header block is complete: nonzero accepts the body.
  int (*callback_message_received)(quor_http_data_processor_oline* processor, void* user) = nullptr;
  int (*message_complete)(quor_http_data_processor_oline* processor, void* user) = nullptr;
  int (*callback_content_data_received)(quor_http_data_processor_oline* processor, void* user, const char* data,
                                        int length) = nullptr;
  // Produces an outgoing request body; a GET has none, so it is never asked for here.
  int (*callback_content_body_get_tx_data)(quor_http_data_processor_oline* processor, void* user, char* buffer,
                                           int size) = nullptr;
};

class quor_http_data_processor_oline {
 public:
  // What a server may send outside the body: past these the exchange fails. Header and trailer
  // lines share the two head limits.
  static const int max_header_lines = 100;
  static const int max_head_bytes = 65536;
  static const int max_chunk_size_line = 4096;
  static const int reason_phrase_size = 256;
  static const int transfer_encoding_size = 256;

  quor_http_data_processor_oline();
  quor_http_data_processor_oline(const quor_http_data_processor_oline&) = delete;
  quor_http_data_processor_oline& operator=(const quor_http_data_processor_oline&) = delete;

  // Clears all state, the outgoing queue and the callbacks.
  void reset_processor();
  void set_callbacks(const http_processor_callbacks& callbacks, void* user_data);
  // Makes the request carry "Connection: close".
  void set_close_after_message(bool close) { close_after_message = close; }

  // 1 when the request was queued, 0 when a new request is refused.
  int start_http_GET(const char* host, const char* path);
  // Request bytes copied (at most size), 0 when none are left, -1 after a failure.
  int get_outgoing(char* buffer, int size);
  // 1 when all bytes were consumed and more may follow, -1 when the exchange failed.
  int process_incoming(const char* data, int count);
  // The owner saw the connection end: a body that runs until the close is complete now; a
  // response cut short fails. 1 when the response is whole, -1 otherwise.
  int process_connection_closed();

  // One line of the head: the status line first, then header lines. 1 to go on, 0 failed.
  int header_line_parse(const char* line);
  // 10 for "HTTP/1.0", 11 for "HTTP/1.1", 0 for a version between 0 and 1, 20 otherwise.
  static int try_extract_http_version_number(const char* word);

  int get_version_code() const { return version_code; }
  int get_status_code() const { return status_code; }
  const char* get_reason_phrase() const { return reason_phrase; }
  // -1 when the response gave none.
  long long get_content_length() const { return content_length; }
  bool is_chunked() const { return chunked; }
  long long get_body_bytes_received() const { return body_received; }
  bool has_failed() const { return failed; }
  bool is_response_complete() const { return response_complete; }
  bool is_connection_close_agreed() const { return connection_close_agreed; }

 private:
  enum phase_kind {
    awaiting_status,  // empty lines skipped until the status line
    in_headers,
    body_counted,      // Content-Length known
    body_until_close,  // ends when the connection does
    chunk_size_line,
    chunk_data,
    chunk_data_end,  // the empty line after a chunk's data
    chunk_trailer,
    exchange_done,  // after the response on a connection that closes: nothing more may come
  };

  void reset_response();
  int fail();
  int handle_line();
  int parse_status_line(const char* line);
  int parse_chunk_size(const char* line);
  int end_of_head();
  int finish_message();
  int deliver_body(const char* data, int length);
  // The body part of process_incoming: bytes taken from data, or -1.
  int consume_body(const char* data, int count);
  bool count_head_line();
  bool body_follows() const;

  http_processor_callbacks callbacks;
  void* user_data = nullptr;
  bool close_after_message = false;
  bool connection_close_agreed = false;
  bool failed = false;
  bool request_pending = false;
  char request_method[32];

  http_line_assembler lines;
  phase_kind phase = awaiting_status;
  int header_line_count = 0;
  long long head_bytes = 0;
  bool warned_connection = false;
  bool warned_transfer_encoding = false;

  int version_code = 20;
  int status_code = 0;
  char reason_phrase[reason_phrase_size];
  long long content_length = -1;
  char transfer_encodings[transfer_encoding_size];
  bool chunked = false;
  long long chunk_left = 0;
  bool body_in_progress = false;
  long long body_received = 0;
  bool response_complete = false;

  quor_socket_data_queue outgoing;
};
