// The server's gzip file list: a 2 MB list of blank lines (it inflates to about 2 GB) read with
// the client's bounds, and a real-sized list of 1000 records.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <string>

#include "update/remote_file_list.h"
#include "util/debug_log.h"

namespace {

// Deflates blank lines until the compressed stream passes compressed_bytes.
std::string blank_line_bomb(size_t compressed_bytes) {
  // windowBits 31 (15 + 16) makes zlib write a gzip wrapper. Each round deflates the same 1 MiB of
  // newlines, and the inner loop drains output until deflate leaves room in `block`. The size is
  // checked only when a round starts, so the result can pass compressed_bytes by one round's
  // output. After that, a round with no input and Z_FINISH ends the stream.
  z_stream stream = {};
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 31, 9, Z_DEFAULT_STRATEGY);
  std::string blanks(1 << 20, '\n');
  std::string out;
  char block[65536];
  int flush = Z_NO_FLUSH;
  for (;;) {
    if (out.size() >= compressed_bytes) flush = Z_FINISH;
    stream.next_in = (Bytef*)blanks.data();
    stream.avail_in = flush == Z_FINISH ? 0 : (uInt)blanks.size();
    int result;
    do {
      stream.next_out = (Bytef*)block;
      stream.avail_out = sizeof block;
      result = deflate(&stream, flush);
      out.append(block, sizeof block - stream.avail_out);
    } while (stream.avail_out == 0);
    if (result == Z_STREAM_END) break;
  }
  deflateEnd(&stream);
  return out;
}

// compress2 at level 6 writes the zlib format, not gzip. The buffer is sized by compressBound and
// then cut to the size that was actually written.
std::string compress(const std::string& text) {
  uLongf size = compressBound((uLong)text.size());
  std::string out(size, '\0');
  compress2((Bytef*)&out[0], &size, (const Bytef*)text.data(), (uLong)text.size(), 6);
  out.resize(size);
  return out;
}

// Feeds 64 KiB chunks and stops at the first chunk that feed refuses; finish runs only when every
// chunk was taken. The inflated byte count and record count are reported even when the list is
// refused.
bool read_list(const std::string& compressed, long long* inflated, size_t* records) {
  remote_file_list_reader reader;
  bool going = true;
  for (size_t at = 0; at < compressed.size() && going; at += 65536)
    going = reader.feed(compressed.data() + at, (int)std::min<size_t>(65536, compressed.size() - at));
  bool whole = going && reader.finish();
  *inflated = reader.inflated_bytes();
  *records = reader.records().size();
  return whole;
}

void BM_blank_line_bomb_2MB(benchmark::State& state) {
  debug_level = 0;
  // Static, so the roughly 2 MB stream is built once for all runs and never inside the timed loop.
  static const std::string bomb = blank_line_bomb(2000000);
  long long inflated = 0;
  size_t records = 0;
  bool accepted = true;
  for (auto _ : state) accepted = read_list(bomb, &inflated, &records);
  state.counters["compressed_MB"] = bomb.size() / 1e6;
  state.counters["inflated_MB_read"] = inflated / 1e6;
  state.counters["accepted"] = accepted ? 1 : 0;
}
BENCHMARK(BM_blank_line_bomb_2MB)->Unit(benchmark::kMillisecond);

void BM_list_of_1000_records(benchmark::State& state) {
  debug_level = 0;
  std::string text;
  for (int i = 0; i < 1000; i++)
    text += "0123456789abcdef0123456789abcdef01234567 " + std::to_string(10000 + i) + " weather/sound_" +
            std::to_string(i) + ".ogg\n";
  std::string list = compress(text);
  long long inflated = 0;
  size_t records = 0;
  for (auto _ : state) read_list(list, &inflated, &records);
  state.counters["records"] = (double)records;
}
BENCHMARK(BM_list_of_1000_records)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
