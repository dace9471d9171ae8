/*
 * Checks quor_ogg_decode_from_file_to_memory against Ogg files the tests write themselves with the
 * fixture helpers. Good Vorbis streams must come back as 16-bit interleaved PCM at the stream's
 * own rate, channel count and length. Oversized, malformed, cut or corrupted files must end in a
 * result code, a logged warning and a null data pointer. Each test works in its own temp_dir, and
 * every successful decode hands the caller a buffer that the test releases with free.
 */
#include "audio/ogg_decode.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "ogg_fixture.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

// Decode limit in bytes, passed to every decode that is not about the limit. The largest good case
// here, 44100 mono frames, needs 88200 bytes, far below it.
const int sound_limit = 1764000;

// Frames times channels times two bytes, the size the stream's own length gives.
TEST(ogg_decode, decodes_mono_and_stereo_at_their_own_rate_and_length) {
  temp_dir dir;
  // Each case picks a rate and a channel count. The 44100-frame mono case and the 22050-frame
  // stereo case both come to 88200 bytes, so the size check tests the channel factor and not the
  // frame count alone.
  struct {
    int rate, channels, frames;
  } cases[] = {{44100, 1, 44100}, {44100, 2, 22050}, {48000, 1, 4800}, {22050, 2, 1000}};
  for (const auto& c : cases) {
    std::string path = dir.file("tone.ogg");
    ASSERT_TRUE(write_ogg_vorbis(path, c.rate, c.channels, make_tone(c.frames, c.channels, c.rate, 440, 16000)));
    decoded_pcm pcm;
    ASSERT_EQ(quor_ogg_decode_from_file_to_memory(path.c_str(), sound_limit, &pcm), OGG_DECODE_OK);
    EXPECT_EQ(pcm.rate, c.rate);
    EXPECT_EQ(pcm.channels, c.channels);
    // Two bytes per sample: 4800 mono frames must give 9600 bytes and 1000 stereo frames 4000
    // bytes, so neither padding nor a lost tail passes.
    EXPECT_EQ(pcm.size, c.frames * c.channels * 2);
    // The lossy codec keeps the tone's level: the peak of channel c is near 16000/(c+1).
    const int16_t* s = (const int16_t*)pcm.data;
    for (int ch = 0; ch < c.channels; ch++) {
      int peak = 0;
      // Samples are interleaved, so frame i of channel ch sits at i * channels + ch. The cast to
      // int before abs keeps -32768 from overflowing int16_t.
      for (int i = 0; i < c.frames; i++) peak = std::max(peak, std::abs((int)s[i * c.channels + ch]));
      EXPECT_NEAR(peak, 16000 / (ch + 1), 2500) << c.rate << " Hz, channel " << ch;
    }
    free(pcm.data);
  }
}

TEST(ogg_decode, a_stream_of_no_samples_decodes_to_nothing) {
  temp_dir dir;
  // write_ogg_vorbis always writes the three header packets and an end-of-stream packet, so this
  // is a well-formed stream with no audio. It must decode to size 0, and passing data to free is
  // harmless even if it is null.
  ASSERT_TRUE(write_ogg_vorbis(dir.file("empty.ogg"), 44100, 1, {}));
  decoded_pcm pcm;
  EXPECT_EQ(quor_ogg_decode_from_file_to_memory(dir.file("empty.ogg").c_str(), sound_limit, &pcm), OGG_DECODE_OK);
  EXPECT_EQ(pcm.size, 0);
  free(pcm.data);
}

// The limit is checked against the stream's stated length before anything is decoded.
TEST(ogg_decode, refuses_a_stream_larger_than_the_limit_and_a_limit_below_1024) {
  temp_dir dir;
  std::string path = dir.file("second.ogg");
  // 44100 stereo frames at two bytes per sample make 44100 * 2 * 2 = 176400 bytes, the estimate
  // the log line below must report.
  ASSERT_TRUE(write_ogg_vorbis(path, 44100, 2, make_tone(44100, 2, 44100, 220, 8000)));
  log_capture log;
  decoded_pcm pcm;
  // One byte below the stated size is refused, and the refusal leaves pcm.data null.
  EXPECT_EQ(quor_ogg_decode_from_file_to_memory(path.c_str(), 176399, &pcm), OGG_DECODE_TOO_LARGE);
  EXPECT_EQ(pcm.data, nullptr);
  EXPECT_TRUE(log.contains("file is too large for constraint, estimated size 176400."));
  // The exact size is accepted, so a size equal to the limit passes.
  EXPECT_EQ(quor_ogg_decode_from_file_to_memory(path.c_str(), 176400, &pcm), OGG_DECODE_OK);
  free(pcm.data);
  // The result code is the same as for an oversized file; the separate log line shows that the
  // 1024-byte floor rejected this call, not the size check.
  EXPECT_EQ(quor_ogg_decode_from_file_to_memory(path.c_str(), 1023, &pcm), OGG_DECODE_TOO_LARGE);
  EXPECT_TRUE(log.contains("max size smaller than 1024 bytes."));
}

// Every bad file ends in a result, a warning and no data; the ASan build checks that nothing
// allocated on the way is left behind.
TEST(ogg_decode, bad_files_end_in_a_result_and_a_warning) {
  temp_dir dir;
  std::string good_path = dir.file("good.ogg");
  ASSERT_TRUE(write_ogg_vorbis(good_path, 44100, 2, make_tone(20000, 2, 44100, 300, 12000)));
  std::string good = read_bytes(good_path);
  ASSERT_GT(good.size(), 4000u);
  // A directory with an Ogg name. The expected result is BAD_STREAM rather than CANNOT_OPEN, so
  // the rejection comes after opening.
  mkdir(dir.file("folder.ogg").c_str(), 0700);

  struct bad_case {
    const char* what;
    std::string bytes;  // not written when empty and name is set to a missing or special file
    const char* name;
    int expected;
    const char* warning;
  };
  // Cases with empty bytes are files prepared outside the loop, or a name left missing; the others
  // are written inside the loop. Every case except the missing file must fail as BAD_STREAM with
  // the same warning, whatever stage rejects it.
  std::vector<bad_case> cases = {
      {"missing file", "", "missing.ogg", OGG_DECODE_CANNOT_OPEN, "unable to open file"},
      {"a directory", "", "folder.ogg", OGG_DECODE_BAD_STREAM, "not an Ogg bitstream?"},
      {"empty file", "", "empty.ogg", OGG_DECODE_BAD_STREAM, "not an Ogg bitstream?"},
      {"garbage", std::string(5000, '\x17'), "garbage.ogg", OGG_DECODE_BAD_STREAM, "not an Ogg bitstream?"},
      {"first page only", good.substr(0, 58), "first.ogg", OGG_DECODE_BAD_STREAM, "not an Ogg bitstream?"},
      {"Ogg of another codec", "", "opus.ogg", OGG_DECODE_BAD_STREAM, "not an Ogg bitstream?"},
      {"huge comment header", "", "huge.ogg", OGG_DECODE_BAD_STREAM, "not an Ogg bitstream?"},
      {"255 channels and no setup", "", "channels.ogg", OGG_DECODE_BAD_STREAM, "not an Ogg bitstream?"},
  };
  write_bytes(dir.file("empty.ogg"), "");
  // Hand-made packets wrapped in valid Ogg pages, so the Ogg layer accepts these files and the
  // rejection has to come from the codec checks. This first stream carries headers of another
  // codec.
  write_ogg_packets(dir.file("opus.ogg"), {std::string("OpusHead\x01\x02\x38\x01\x80\xbb\0\0\0\0\0", 19),
                                           std::string("OpusTags\0\0\0\0\0\0\0\0", 16), std::string(40, 'x')});
  std::string huge_comment("\x03vorbis\xff\xff\xff\x7f", 11);
  write_ogg_packets(dir.file("huge.ogg"), {vorbis_id_header(2, 44100), huge_comment, std::string("\x05vorbis", 7)});
  // A well-formed identification header declaring 255 channels, then a second packet and no third,
  // so the stream ends before the headers are complete.
  write_ogg_packets(dir.file("channels.ogg"),
                    {vorbis_id_header(255, 44100), std::string("\x03vorbis\0\0\0\0\0\0\0\0\x01", 16)});
  for (const bad_case& c : cases) {
    if (!c.bytes.empty()) write_bytes(dir.file(c.name), c.bytes);
    // The capture starts after the file is written, so each case's check sees only the lines from
    // its own decode.
    log_capture log;
    decoded_pcm pcm;
    EXPECT_EQ(quor_ogg_decode_from_file_to_memory(dir.file(c.name).c_str(), sound_limit, &pcm), c.expected) << c.what;
    // A failed decode must leave data null, so there is nothing to free.
    EXPECT_EQ(pcm.data, nullptr) << c.what;
    EXPECT_TRUE(log.contains(c.warning)) << c.what << ": " << log.text();
  }
}

// Cut or damaged audio: a shorter sound or a refusal, never a crash; what decodes stays
// within the length the whole file had.
TEST(ogg_decode, truncated_and_damaged_audio_stays_within_the_stated_length) {
  temp_dir dir;
  std::string good_path = dir.file("good.ogg");
  ASSERT_TRUE(write_ogg_vorbis(good_path, 44100, 2, make_tone(20000, 2, 44100, 300, 12000)));
  std::string good = read_bytes(good_path);
  std::string damaged = good;
  // Flips bits in every seventh byte from the middle on and leaves the first half untouched.
  for (size_t i = good.size() / 2; i < good.size(); i += 7) damaged[i] = (char)(damaged[i] ^ 0x5a);
  // Three inputs: the first half, everything except the last 100 bytes, and the corrupted copy.
  for (const std::string& bytes : {good.substr(0, good.size() / 2), good.substr(0, good.size() - 100), damaged}) {
    write_bytes(dir.file("cut.ogg"), bytes);
    decoded_pcm pcm;
    int result = quor_ogg_decode_from_file_to_memory(dir.file("cut.ogg").c_str(), sound_limit, &pcm);
    ASSERT_TRUE(result == OGG_DECODE_OK || result == OGG_DECODE_BAD_STREAM) << result;
    if (result == OGG_DECODE_OK) {
      // 20000 stereo frames at 4 bytes each is 80000 bytes, the length of the whole file. Damaged
      // input may yield less than that, but never more.
      EXPECT_LE(pcm.size, 20000 * 4);
      free(pcm.data);
    } else {
      EXPECT_EQ(pcm.data, nullptr);
    }
  }
}

}  // namespace
