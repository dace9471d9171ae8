// The updater's two list readers: the server's compressed list (inflate, line splitting, record
// lines), a bomb of repeated input, and the local manifest file. The first byte picks the road; the second says where the
// input is cut into pieces. The compressed list is read with a small bound on what it inflates
// to, which a bomb in the input must never pass.
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "update/file_list_line.h"
#include "update/remote_file_list.h"
#include "update/zel_file_manifest.h"
#include "util/debug_log.h"

namespace {

// Random bytes seldom inflate: the second road compresses the input first, so the line reader
// sees what the fuzzer wrote.
std::string gzip(const uint8_t* data, size_t size) {
  z_stream stream = {};
  deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&stream, (uLong)size) + 64, '\0');
  stream.next_in = (Bytef*)data;
  stream.avail_in = (uInt)size;
  stream.next_out = (Bytef*)&out[0];
  stream.avail_out = (uInt)out.size();
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

void check_records(const std::vector<file_list_record>& records) {
  if ((int)records.size() > file_list_record_limit) abort();
  for (const file_list_record& r : records) {
    if (r.hash.size() < 10 || r.name.empty()) abort();
    if ((int)(r.hash.size() + r.name.size()) > file_list_line_limit) abort();
  }
}

// Small enough that a bomb meets it at once; big enough for real records.
const long long inflate_bound = 256 * 1024;

void read_remote(const std::string& compressed, size_t step) {
  file_list_inflate_limits limits;
  limits.max_inflated_bytes = inflate_bound;
  remote_file_list_reader reader(limits);
  bool going = true;
  for (size_t at = 0; at < compressed.size() && going; at += step) {
    size_t count = compressed.size() - at < step ? compressed.size() - at : step;
    going = reader.feed(compressed.data() + at, (int)count);
  }
  bool whole = going && reader.finish();
  if (!whole && !reader.records().empty()) abort();  // a refused list keeps nothing
  // At most one inflate step (64 KiB) is produced past the bound before it is seen.
  if (reader.inflated_bytes() > inflate_bound + 65536) abort();
  if (whole && reader.inflated_bytes() > inflate_bound) abort();
  check_records(reader.records());
}

void read_manifest(const uint8_t* data, size_t size) {
  FILE* file = fmemopen((void*)data, size, "rb");
  if (!file) return;
  zel_file_manifest manifest;
  manifest.load_stream(file);
  fclose(file);
  int counted = 0;
  for (const manifest_record* r = manifest.first(); r; r = r->next) {
    if (manifest.find(r->name) == nullptr && r->name.find('\0') == std::string::npos) abort();
    counted++;
  }
  if (counted != manifest.count()) abort();
  manifest.prune("/nonexistent-vandrel-fuzz-destination");
  if (manifest.count() != 0) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  debug_level = (data[0] & 4) ? 3 : 0;
  size_t step = (size_t)data[1] + 1;
  const uint8_t* rest = data + 2;
  size_t rest_size = size - 2;
  switch (data[0] & 3) {
    case 0:
      read_remote(std::string((const char*)rest, rest_size), step);
      break;
    case 1:
      read_remote(gzip(rest, rest_size), step);
      break;
    case 3: {
      // A bomb of the fuzzer's bytes: repeated past the bound, which must stop it.
      std::string repeated;
      while (rest_size > 0 && (long long)repeated.size() < inflate_bound + 128 * 1024)
        repeated.append((const char*)rest, rest_size);
      read_remote(gzip((const uint8_t*)repeated.data(), repeated.size()), step * 64);
      break;
    }
    default:
      read_manifest(rest, rest_size);
      break;
  }
  return 0;
}
