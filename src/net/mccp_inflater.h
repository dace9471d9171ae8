// MCCP2: the server's stream after IAC SB COMPRESS2 IAC SE is one zlib stream. This sits below
// the stream parser: compressed bytes in, inflated bytes out, a bounded piece per call, so the
// caller decides how much a tick inflates and a decompression bomb can neither fill memory nor
// hold the window. Bytes after the zlib stream's end are plain again and handed back.
#pragma once

#include <vector>
#include <zlib.h>

class mccp_inflater {
 public:
  enum status { produced, needs_input, ended, corrupt };

  mccp_inflater() = default;
  mccp_inflater(const mccp_inflater&) = delete;
  mccp_inflater& operator=(const mccp_inflater&) = delete;
  ~mccp_inflater();

  // Starts a new zlib stream. False when zlib cannot (it is then not active).
  bool start();
  // Ends the stream and forgets every byte given.
  void stop();
  bool active() const { return running; }

  // Compressed bytes, kept until inflated. The caller gives more only once has_work() is false,
  // so at most one read's worth is held.
  void give(const char* bytes, int length);
  // Given bytes not yet inflated, or inflated output that did not fit the last call.
  bool has_work() const { return running && (used < input.size() || output_pending); }

  // Inflates into out (at most out_size bytes); returns the count and sets *result:
  // produced (call again), needs_input (everything given is used), ended (the zlib stream is
  // over: take_rest() holds the plain bytes after it; no longer active) or corrupt (stopped).
  int inflate_some(char* out, int out_size, status* result);
  // After `ended`: the given bytes that followed the stream's end; forgotten by the call.
  std::vector<char> take_rest();
  // zlib's code and message for the last `corrupt`.
  const char* last_error() const { return error_text; }

 private:
  z_stream stream{};
  bool running = false;
  std::vector<char> input;
  size_t used = 0;
  bool output_pending = false;
  std::vector<char> rest;
  char error_text[160] = "";
};
