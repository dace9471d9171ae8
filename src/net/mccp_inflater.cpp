/*
 * Wraps one zlib inflate stream fed from a growing input vector. give appends bytes, and
 * inflate_some reads from offset used and empties the vector once all of it is taken. stop ends
 * the stream and forgets the input but not rest, the bytes after the stream's end, which take_rest
 * hands over.
 */
#include "net/mccp_inflater.h"

#include <cstdio>

#include "util/debug_log.h"

mccp_inflater::~mccp_inflater() { stop(); }

bool mccp_inflater::start() {
  stop();
  // Zeroing leaves zalloc, zfree and opaque null, so zlib uses its default allocator.
  stream = z_stream{};
  // A zlib header, as MCCP2 sends: window bits 15 without the gzip detection.
  if (inflateInit2(&stream, 15) != Z_OK) {
    if (debug_level > 0)
      debug_log("Error in mccp_inflater::start(), inflateInit2 failed: %s.\n", stream.msg ? stream.msg : "no memory");
    return false;
  }
  running = true;
  return true;
}

void mccp_inflater::stop() {
  // inflateEnd only for a stream that was set up; rest survives for take_rest().
  if (running) inflateEnd(&stream);
  running = false;
  input.clear();
  used = 0;
  output_pending = false;
}

void mccp_inflater::give(const char* bytes, int length) {
  // Bytes given while no stream runs are dropped.
  if (!running || !bytes || length <= 0) return;
  input.insert(input.end(), bytes, bytes + length);
}

int mccp_inflater::inflate_some(char* out, int out_size, status* result) {
  if (!running) {
    *result = corrupt;
    return 0;
  }
  if (!has_work() || out_size <= 0) {
    *result = needs_input;
    return 0;
  }
  stream.next_in = reinterpret_cast<Bytef*>(input.data() + used);
  stream.avail_in = (uInt)(input.size() - used);
  stream.next_out = reinterpret_cast<Bytef*>(out);
  stream.avail_out = (uInt)out_size;
  int code = inflate(&stream, Z_NO_FLUSH);
  used = input.size() - stream.avail_in;
  // The vector is emptied only when zlib read all of it, so a partly read input keeps growing at
  // its end.
  if (used == input.size()) {
    input.clear();
    used = 0;
  }
  int produced_count = out_size - (int)stream.avail_out;
  if (code == Z_STREAM_END) {
    // rest takes the input zlib did not read past the end; it is empty when all of it was read.
    rest.assign(input.begin() + (long)used, input.end());
    stop();
    *result = ended;
    return produced_count;
  }
  // A full output may leave more inside zlib; Z_BUF_ERROR only says no progress was possible.
  if (code == Z_OK || code == Z_BUF_ERROR) {
    // A full output buffer may leave more inside zlib, which keeps has_work() true with no input
    // left.
    output_pending = stream.avail_out == 0;
    *result = has_work() ? produced : needs_input;
    return produced_count;
  }
  snprintf(error_text, sizeof error_text, "%d, %s", code, stream.msg ? stream.msg : "no message");
  stop();
  *result = corrupt;
  return produced_count;
}

std::vector<char> mccp_inflater::take_rest() {
  std::vector<char> taken;
  taken.swap(rest);
  return taken;
}
