/*
 * Routes received bytes either to the stream parser or, once compression starts, to the inflater,
 * and drains the inflater in bounded pieces each tick. start_tick resets the budget and deadline
 * before drain runs. stop bumps a generation counter that a drain in progress checks after each
 * parse, so a sink that ends the connection halts the loop. Corruption turns compression off, asks
 * the server to stop, and sets a flag that take_corruption reports once.
 */
#include "net/inbound_pipeline.h"

#include <vector>

#include "util/debug_log.h"

void inbound_pipeline::start_tick(std::chrono::steady_clock::time_point tick_deadline) {
  inflated_this_tick = 0;
  deadline = tick_deadline;
}

void inbound_pipeline::feed(const char* bytes, int length, stream_sink& sink) {
  while (length > 0) {
    if (inflater.active()) {
      inflater.give(bytes, length);
      // From here on every byte is compressed, so the rest of the read is held whole for drain().
      return;
    }
    int used = parser.process_socket_data(bytes, length, sink);
    bytes += used;
    length -= used;
    // A compression start reported by the parser sends the rest of this read to the inflater on
    // the next pass. If zlib cannot start, compression is refused at once.
    if (parser.take_compress_start() && !inflater.start()) compression_failed(sink);
  }
}

bool inbound_pipeline::drain(stream_sink& sink) {
  char piece[inflate_piece];
  // A sink that calls stop() while parsing bumps generation; comparing against this copy ends the
  // drain there.
  const unsigned started = generation;
  while (inflater.has_work()) {
    if (inflated_this_tick >= inflate_budget_per_tick) return false;
    // The deadline applies only once something was inflated this tick, so each tick inflates at
    // least one piece. At 16384 bytes a piece, the byte budget allows at most 64 full pieces.
    if (inflated_this_tick > 0 && std::chrono::steady_clock::now() >= deadline) return false;
    mccp_inflater::status status;
    int count = inflater.inflate_some(piece, sizeof piece, &status);
    inflated_this_tick += count;
    std::vector<char> rest;
    if (status == mccp_inflater::ended) rest = inflater.take_rest();
    // Inflated text is parsed as received text; a second COMPRESS2 start inside it means nothing.
    for (int at = 0; at < count && generation == started;) {
      at += parser.process_socket_data(piece + at, count - at, sink);
      parser.take_compress_start();
    }
    if (generation != started) return true;
    // The plain tail goes back through feed, which starts compression again if the tail holds
    // another COMPRESS2 start.
    if (status == mccp_inflater::ended) {
      // The server ended compression: what followed in the same read is plain again.
      if (!rest.empty()) feed(rest.data(), (int)rest.size(), sink);
    } else if (status == mccp_inflater::corrupt) {
      compression_failed(sink);
    }
  }
  return true;
}

void inbound_pipeline::stop() {
  inflater.stop();
  generation++;
  corrupt = false;
  corruption_logged = false;
}

void inbound_pipeline::compression_failed(stream_sink& sink) {
  // A server may start compression again and fail again: one line per connection.
  if (!corruption_logged && debug_level > 0)
    debug_log("Warning in inbound_pipeline::drain(), the server's compressed stream is corrupt (%s); asked it to "
              "stop compressing.\n",
              inflater.last_error());
  // Set even when nothing is logged, so a connection gets at most one line; only stop() clears it.
  corruption_logged = true;
  inflater.stop();
  parser.telnet().refuse_compression(sink);
  corrupt = true;
}

bool inbound_pipeline::take_corruption() {
  bool was = corrupt;
  corrupt = false;
  return was;
}
