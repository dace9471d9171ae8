/*
 * Fetches a compressed file list over HTTP and parses it while it arrives. The downloader hands
 * each body block through take_data to remote_file_list_reader::feed. feed inflates the block into
 * a fixed output area and passes the text to a line splitter, whose take_line turns each line into
 * a record. Limits on inflated bytes, thread CPU time, record count and text bytes fail the reader
 * and empty its list. finish then requires that the compressed stream reached its end before the
 * records are handed over.
 */
#include "update/remote_file_list.h"

#include <ctime>
#include <memory>
#include <utility>

#include "update/quor_http_downloader.h"
#include "util/debug_log.h"

namespace {

// Measures this thread's CPU time, so time spent waiting on the network is not charged; it returns
// 0 when the clock is unavailable.
long long thread_cpu_ns() {
  timespec ts;
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts) != 0) return 0;
  return (long long)ts.tv_sec * 1000000000 + ts.tv_nsec;
}

}  // namespace

// The splitter calls the static take_line with this reader as its user data.
remote_file_list_reader::remote_file_list_reader(const file_list_inflate_limits& given)
    : limits(given), splitter(&remote_file_list_reader::take_line, this) {
  // 15 window bits plus 32: either a gzip or a zlib header is taken.
  if (inflateInit2(&stream, 15 + 32) == Z_OK) {
    stream_open = true;
  } else {
    if (debug_level > 0) debug_log("Error in http_fetch_remote_manifest_data(), ZLib inflate start failed?\n");
    failed = true;
  }
}

remote_file_list_reader::~remote_file_list_reader() {
  if (stream_open) inflateEnd(&stream);
}

void remote_file_list_reader::fail() {
  failed = true;
  // Swapping with an empty vector releases the storage, not just the elements.
  std::vector<file_list_record>().swap(list);
}

bool remote_file_list_reader::take_line(void* self, const char* line, int length) {
  remote_file_list_reader* reader = static_cast<remote_file_list_reader*>(self);
  file_list_record record;
  file_list_line_result result = parse_file_list_line(line, length, &record);
  // Lines the parser reports as holding no record are skipped without counting against the limits.
  if (result == file_list_line_result::no_record) return true;
  if (result != file_list_line_result::record) {
    log_file_list_syntax_error("downloaded data", result, line, length);
    reader->fail();
    return false;
  }
  // Only the name and hash lengths count toward the text limit.
  reader->text_bytes += (long long)(record.name.size() + record.hash.size());
  // The check comes before the push, so the list never holds more than file_list_record_limit
  // records.
  if ((int)reader->list.size() >= file_list_record_limit || reader->text_bytes > file_list_text_limit) {
    if (debug_level > 0)
      debug_log("Error in http_fetch_remote_manifest_data(), the list holds more than %d records or %lld bytes.\n",
                file_list_record_limit, file_list_text_limit);
    reader->fail();
    return false;
  }
  reader->list.push_back(std::move(record));
  return true;
}

bool remote_file_list_reader::within_limits() {
  if (inflated > limits.max_inflated_bytes) {
    if (debug_level > 0)
      debug_log("Error in http_fetch_remote_manifest_data(), the list inflates to more than %lld bytes.\n",
                limits.max_inflated_bytes);
    fail();
    return false;
  }
  // cpu_started_ns is set by the first feed, so only decompression and parsing time is counted.
  if (thread_cpu_ns() - cpu_started_ns > (long long)limits.max_cpu_ms * 1000000) {
    if (debug_level > 0)
      debug_log("Error in http_fetch_remote_manifest_data(), reading the list took more than %d ms of processor time.\n",
                limits.max_cpu_ms);
    fail();
    return false;
  }
  return true;
}

bool remote_file_list_reader::feed(const char* data, int count) {
  if (failed) return false;
  if (stream_ended) return true;  // bytes after the end of the compressed stream are ignored
  // The CPU budget starts with the first block that is fed.
  if (cpu_started_ns < 0) cpu_started_ns = thread_cpu_ns();
  stream.next_in = (Bytef*)data;
  stream.avail_in = (uInt)count;
  for (;;) {
    stream.next_out = (Bytef*)output;
    stream.avail_out = output_size;
    int result = inflate(&stream, Z_NO_FLUSH);
    int produced = output_size - (int)stream.avail_out;
    // Z_BUF_ERROR only means that no progress was possible with this input, so it is not treated
    // as a failure.
    if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) {
      if (debug_level > 0)
        debug_log("Error in http_fetch_remote_manifest_data::download_data_callback(), ZLip inflate failed?\n");
      fail();
      return false;
    }
    inflated += produced;
    // Checked before the lines are read: nothing past the bound is ever looked at.
    if (!within_limits()) return false;
    // A false result here means take_line has already failed the reader.
    if (produced > 0 && !splitter.feed(output, produced)) return false;
    if (result == Z_STREAM_END) {
      stream_ended = true;
      return true;
    }
    // Room left in the output area: zlib has taken all the input it was given.
    if (stream.avail_out != 0) return true;
  }
}

bool remote_file_list_reader::finish() {
  if (failed) return false;
  if (!stream_ended) {
    if (debug_level > 0)
      debug_log("Error in http_fetch_remote_manifest_data(), the compressed list ended before its last block.\n");
    fail();
    return false;
  }
  if (!splitter.finish()) return false;
  // The splitter's last line may have failed the reader, so failed is checked again.
  return !failed;
}

namespace {

struct fetch_state {
  remote_file_list_reader* reader;
  list_progress_callback progress;
  void* user;
};

int take_data(void* user, const char* data, int count) {
  // Translates the reader's bool into the downloader's convention of nonzero to go on.
  return static_cast<fetch_state*>(user)->reader->feed(data, count) ? 1 : 0;
}

void pass_progress(void* user, long long received, long long expected) {
  fetch_state* state = static_cast<fetch_state*>(user);
  if (state->progress) state->progress(state->user, received, expected);
}

}  // namespace

int http_fetch_remote_manifest_data(const char* host, int port, const char* path,
                                    std::vector<file_list_record>* records, list_progress_callback progress,
                                    void* user, const download_time_limits& transfer,
                                    const file_list_inflate_limits& inflate, std::function<bool()> stop) {
  // Cleared first, so every -1 return leaves the caller with an empty list.
  records->clear();
  // The reader holds a 64 KiB output area: on the heap, not on the thread's stack.
  std::unique_ptr<remote_file_list_reader> reader(new remote_file_list_reader(inflate));
  fetch_state state = {reader.get(), progress, user};
  quor_http_downloader downloader;
  downloader.set_time_limits(transfer);
  downloader.set_stop_check(std::move(stop));
  // Compressed text is never longer than what it inflates to (give or take a header).
  downloader.set_body_limit(inflate.max_inflated_bytes + 65536);
  // The list is always fetched without TLS.
  if (!downloader.set_connection(host, port, 0)) return -1;
  // Both callbacks are given the same pointer to state, so the shared user data pointer serves
  // them both.
  downloader.set_data_callback(take_data, &state);
  downloader.set_progress_callback(pass_progress, &state);
  if (!downloader.download(host, path)) return -1;
  if (!reader->finish()) return -1;
  *records = reader->take_records();
  return (int)records->size();
}
