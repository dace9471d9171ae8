// The server's bytes on their way in: MCCP2 inflating below the stream parser. Plain bytes go
// to the parser until it reports IAC SB COMPRESS2 IAC SE; from there on they go to the inflater,
// whose output the parser reads as if it had arrived so, until the zlib stream ends (the bytes
// after it are plain again) or turns out corrupt (the server is told DONT COMPRESS2 and the
// held bytes are dropped). Inflating is bounded per tick in bytes and in time.
#pragma once

#include <chrono>

#include "net/mccp_inflater.h"
#include "net/stream_parser.h"

class inbound_pipeline {
 public:
  // Inflated bytes per tick at most, and per call of the inflater.
  static constexpr int inflate_budget_per_tick = 1 << 20;
  static constexpr int inflate_piece = 16384;

  explicit inbound_pipeline(quor_stream_parser& parser) : parser(parser) {}

  // A new tick: the inflating budget starts afresh and lasts until the deadline.
  void start_tick(std::chrono::steady_clock::time_point deadline);
  // Received bytes. What is compressed is held and inflated by drain(); the caller reads no
  // more from the socket while has_work() holds, so at most one read is held.
  void feed(const char* bytes, int length, stream_sink& sink);
  // Inflates and parses what is held, within the tick's budget; true when nothing is left.
  bool drain(stream_sink& sink);
  bool has_work() const { return inflater.has_work(); }
  // The connection ended or begins: compression off, held bytes dropped, a drain under way stops.
  void stop();
  // The stream was corrupt since the last call (the caller shows it). Cleared by the call.
  bool take_corruption();

 private:
  void compression_failed(stream_sink& sink);

  quor_stream_parser& parser;
  mccp_inflater inflater;
  int inflated_this_tick = 0;
  std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
  // Changed by stop(): a drain whose parsing ended the connection stops there.
  unsigned generation = 0;
  bool corrupt = false;
  bool corruption_logged = false;
};
