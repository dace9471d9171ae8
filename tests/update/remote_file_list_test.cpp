// Reading the server's compressed list while it arrives.
#include "update/remote_file_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/log_capture.h"
#include "update/file_list_fixtures.h"

namespace {

// The first line is a comment and yields no record. The second name holds spaces and a slash, so a
// name runs to the end of its line. The last line has no line feed, so it must still be taken when
// finish() is called.
const std::string list_text = "# header\n" + fake_hash(1) + " 10 door.ogg\n" + fake_hash(2) + " 20 a b/c d.ogg\n" +
                              fake_hash(3) + " 30 last-without-feed.ogg";

// Collects the record names in the order the reader holds them, so they can be compared with one
// vector.
std::vector<std::string> names(const remote_file_list_reader& reader) {
  std::vector<std::string> out;
  for (const file_list_record& r : reader.records()) out.push_back(r.name);
  return out;
}

TEST(RemoteFileList, GzipAndZlibHeadersFedWholeOrByteByByte) {
  const std::vector<std::string> expected = {"door.ogg", "a b/c d.ogg", "last-without-feed.ogg"};
  // In zlib's convention a window of 31 (15 + 16) writes a gzip wrapper and 15 writes a zlib
  // header. The reader must accept both.
  for (int window_bits : {31, 15}) {
    std::string compressed = compress_text(list_text, window_bits);
    for (bool bytewise : {false, true}) {
      SCOPED_TRACE(std::to_string(window_bits) + (bytewise ? " bytewise" : " whole"));
      remote_file_list_reader reader;
      if (bytewise) {
        // One byte per call makes the reader keep its inflate state and any half-read line between
        // calls.
        for (char c : compressed) ASSERT_TRUE(reader.feed(&c, 1));
      } else {
        ASSERT_TRUE(reader.feed(compressed.data(), (int)compressed.size()));
      }
      ASSERT_TRUE(reader.finish());
      EXPECT_EQ(names(reader), expected);
      // Record 1 is "a b/c d.ogg", so its size field of 20 must survive the embedded spaces.
      EXPECT_EQ(reader.records()[1].size, 20);
      EXPECT_EQ(reader.records()[2].hash, fake_hash(3));
    }
  }
}

TEST(RemoteFileList, CutCompressedStreamIsRefusedAtEveryLength) {
  std::string compressed = compress_text(list_text);
  // Every cut from 0 up to one byte short loses the stream's end, so finish() must refuse. Cut 0
  // checks that empty input is refused too.
  for (size_t cut = 0; cut < compressed.size(); cut++) {
    SCOPED_TRACE(cut);
    remote_file_list_reader reader;
    // The result is left unchecked: a cut stream can still be accepted by feed, and the refusal is
    // expected from finish().
    reader.feed(compressed.data(), (int)cut);
    EXPECT_FALSE(reader.finish());
    EXPECT_TRUE(reader.records().empty());
  }
}

TEST(RemoteFileList, CorruptStreamLogsTheInflateFailure) {
  std::string compressed = compress_text(list_text);
  // Two flipped bytes in the middle may be caught by feed or only by finish. The && on the next
  // check accepts either, calling finish() only when feed succeeded.
  compressed[compressed.size() / 2] ^= 0x55;
  compressed[compressed.size() / 2 + 1] ^= 0x55;
  log_capture log;
  remote_file_list_reader reader;
  bool fed = reader.feed(compressed.data(), (int)compressed.size());
  EXPECT_FALSE(fed && reader.finish());
  EXPECT_TRUE(reader.records().empty());
  // Text that is not a zlib or gzip stream is refused by feed at once. The log check below accepts
  // the line from either reader.
  std::string plain = "not compressed at all\n";
  remote_file_list_reader plain_reader;
  EXPECT_FALSE(plain_reader.feed(plain.data(), (int)plain.size()));
  EXPECT_TRUE(
      log.contains("Error in http_fetch_remote_manifest_data::download_data_callback(), ZLip inflate failed?\n"));
}

TEST(RemoteFileList, SyntaxErrorDropsEveryRecordAndRefusesTheRest) {
  // The second line has a hash and a size but no name. The valid first record is dropped with it,
  // and the third is never taken.
  std::string text = fake_hash(1) + " 10 door.ogg\n" + fake_hash(2) + " 20\n" + fake_hash(3) + " 30 later.ogg\n";
  std::string compressed = compress_text(text);
  log_capture log;
  remote_file_list_reader reader;
  EXPECT_FALSE(reader.feed(compressed.data(), (int)compressed.size()));
  EXPECT_FALSE(reader.finish());
  EXPECT_TRUE(reader.records().empty());
  EXPECT_TRUE(log.contains("Syntax error in downloaded data - missing file name for line:\n"));
}

TEST(RemoteFileList, BytesAfterTheStreamEndAreIgnored) {
  // The junk follows a complete stream, so it must not turn the list into a failure.
  std::string compressed = compress_text(fake_hash(1) + " 1 one.ogg\n") + "trailing junk";
  remote_file_list_reader reader;
  EXPECT_TRUE(reader.feed(compressed.data(), (int)compressed.size()));
  EXPECT_TRUE(reader.finish());
  EXPECT_EQ(reader.records().size(), 1u);
}

TEST(RemoteFileList, OverlongLineIsASyntaxError) {
  // A 2000-character name passes the 1023-character line bound that the log line names.
  std::string text = fake_hash(1) + " 1 " + std::string(2000, 'n') + "\n";
  std::string compressed = compress_text(text);
  log_capture log;
  remote_file_list_reader reader;
  EXPECT_FALSE(reader.feed(compressed.data(), (int)compressed.size()));
  EXPECT_TRUE(log.contains("Syntax error in downloaded data - line longer than 1023 characters for line:\n"));
}

TEST(RemoteFileList, MillionRecordsStopAtTheLimitWithBoundedHolding) {
  std::string text;
  text.reserve(60u * 1000000u);
  std::string hash = fake_hash(9);
  // One million short lines, each holding the same hash, are far more than the 100000-record limit
  // the log names.
  for (int i = 0; i < 1000000; i++) text += hash + " 1 f" + std::to_string(i) + "\n";
  std::string compressed = compress_text(text);
  log_capture log;
  remote_file_list_reader reader;
  bool all_taken = true;
  // Feeding stops at the first block the reader refuses, as a download callback would.
  for (size_t at = 0; at < compressed.size() && all_taken; at += 65536) {
    int count = (int)std::min<size_t>(65536, compressed.size() - at);
    all_taken = reader.feed(compressed.data() + at, count);
  }
  EXPECT_FALSE(all_taken);
  EXPECT_TRUE(reader.records().empty());
  EXPECT_TRUE(log.contains("the list holds more than 100000 records"));
}

}  // namespace

namespace {

// Blank lines compressed: a few kilobytes that inflate to `bytes`.
std::string blank_line_bomb(size_t bytes) { return compress_text(std::string(bytes, '\n')); }

// Returns false at the first refused 64 KiB block and otherwise gives finish()'s verdict.
bool feed_in_blocks(remote_file_list_reader& reader, const std::string& compressed) {
  for (size_t at = 0; at < compressed.size(); at += 65536)
    if (!reader.feed(compressed.data() + at, (int)std::min<size_t>(65536, compressed.size() - at))) return false;
  return reader.finish();
}

// A list that inflates past the bound, or takes longer than the processor-time bound to read,
// is refused with its line; nothing past the bound is inflated (one 64 KiB step at most).
TEST(RemoteFileList, InflatedSizeAndProcessorTimeAreBounded) {
  // Each row pairs a bomb size with its bounds. The processor-time row sets a 1 TiB inflate bound,
  // so only the 1 ms limit can trip.
  struct row {
    const char* what;
    size_t blank_bytes;
    long long max_inflated;
    int max_cpu_ms;
    const char* log;
  } rows[] = {
      {"the default bound", 40u << 20, file_list_inflate_limits().max_inflated_bytes, 10000,
       "Error in http_fetch_remote_manifest_data(), the list inflates to more than 33554432 bytes.\n"},
      {"a small bound", 8u << 20, 1 << 20, 10000,
       "Error in http_fetch_remote_manifest_data(), the list inflates to more than 1048576 bytes.\n"},
      {"processor time", 16u << 20, 1LL << 40, 1,
       "Error in http_fetch_remote_manifest_data(), reading the list took more than 1 ms of processor time.\n"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    file_list_inflate_limits limits;
    limits.max_inflated_bytes = r.max_inflated;
    limits.max_cpu_ms = r.max_cpu_ms;
    std::string bomb = blank_line_bomb(r.blank_bytes);
    log_capture log;
    remote_file_list_reader reader(limits);
    EXPECT_FALSE(feed_in_blocks(reader, bomb));
    EXPECT_TRUE(log.contains(r.log)) << log.text();
    // Work done is bounded by the smaller of the limit and the real size, plus one step. For the
    // small bound that is min(1048576, 8388608) + 65536 = 1114112 bytes.
    EXPECT_LE(reader.inflated_bytes(), std::min<long long>(r.max_inflated, (long long)r.blank_bytes) + 65536);
    // Refused for good: later bytes change nothing.
    EXPECT_FALSE(reader.feed(bomb.data(), 16));
  }
  // Within the bounds the same blank lines are simply no records.
  remote_file_list_reader reader;
  // A 1 MiB run of line feeds stays under the default bounds and gives success with an empty list.
  EXPECT_TRUE(feed_in_blocks(reader, blank_line_bomb(1 << 20)));
  EXPECT_TRUE(reader.records().empty());
}

}  // namespace
