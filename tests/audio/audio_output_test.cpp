// The real output path: PortAudio's ALSA host writes every frame the mixer makes into a file
// (ALSA's "file" plugin over a "null" device, chosen by ALSA_CONFIG_PATH), and the tests compare
// the file with what the sources must give. The null device takes frames as fast as they come,
// so a second of sound passes in a few milliseconds.
#include "audio/audio_output.h"

#include <gtest/gtest.h>
#include <portaudio.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "audio/audio_mixer.h"
#include "audio/quor_audio_object.h"
#include "audio_test_support.h"
#include "ogg_fixture.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

// Polls up to ten seconds.
bool wait_until(const std::function<bool()>& done) {
  for (int i = 0; i < 10000; i++) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

class captured_output : public ::testing::Test {
 protected:
  void SetUp() override {
    audio_enabled = 0;
    audio_start_pending = 0;
    audio_purge_objects();
    use_alsa_config("pcm.!default {\n  type file\n  slave.pcm \"null\"\n  file \"" + capture_path() +
                    "\"\n  format \"raw\"\n}\npcm.null {\n  type null\n}\n");
    setenv("JACK_NO_START_SERVER", "1", 1);
  }
  void TearDown() override {
    if (audio_enabled) stop_audio();
    release_audio();
    audio_enabled = 0;
    audio_start_pending = 0;
    audio_purge_objects();
  }
  void use_alsa_config(const std::string& text) {
    std::string path = dir.file("asound.conf");
    write_bytes(path, text);
    setenv("ALSA_CONFIG_PATH", path.c_str(), 1);
  }
  std::string capture_path() const { return dir.file("captured.raw"); }
  long captured_bytes() const {
    struct stat st;
    return stat(capture_path().c_str(), &st) == 0 ? (long)st.st_size : 0;
  }
  std::vector<stereo_frame> captured() const {
    std::string bytes = read_bytes(capture_path());
    std::vector<stereo_frame> frames(bytes.size() / 4);
    for (size_t i = 0; i < frames.size(); i++) {
      const unsigned char* b = (const unsigned char*)bytes.data() + 4 * i;
      frames[i].left = (int16_t)(uint16_t)(b[0] | b[1] << 8);
      frames[i].right = (int16_t)(uint16_t)(b[2] | b[3] << 8);
    }
    return frames;
  }
  bool all_ended() { return audio_count_objects(false) == 0; }
  // What a source gives through the mixer, made before the stream runs.
  template <class source>
  std::vector<stereo_frame> reference() {
    audio_enabled = 1;
    new source;
    std::vector<stereo_frame> frames = mix_until_silent(100000);
    audio_enabled = 0;
    audio_purge_objects();
    return frames;
  }

  temp_dir dir;
};

size_t first_sound(const std::vector<stereo_frame>& frames, size_t from) {
  while (from < frames.size() && frames[from].left == 0 && frames[from].right == 0) from++;
  return from;
}

TEST_F(captured_output, without_sources_the_stream_is_silent) {
  ASSERT_EQ(start_audio(), 1);
  ASSERT_TRUE(wait_until([&] { return captured_bytes() >= 4 * 4096; }));
  stop_audio();
  std::vector<stereo_frame> frames = captured();
  ASSERT_GE(frames.size(), 4096u);
  EXPECT_EQ(first_sound(frames, 0), frames.size());
}

TEST_F(captured_output, noise_tick_and_wall_bump_come_out_sample_for_sample) {
  std::vector<stereo_frame> tick = reference<quor_audio_noise_tick>();
  std::vector<stereo_frame> bump = reference<quor_audio_wall_bump>();
  ASSERT_EQ(start_audio(), 1);
  new quor_audio_noise_tick;
  ASSERT_TRUE(wait_until([&] { return all_ended(); }));
  new quor_audio_wall_bump;
  ASSERT_TRUE(wait_until([&] { return all_ended(); }));
  stop_audio();
  std::vector<stereo_frame> frames = captured();
  size_t at = first_sound(frames, 0);
  ASSERT_LE(at + tick.size(), frames.size());
  EXPECT_EQ(std::vector<stereo_frame>(frames.begin() + at, frames.begin() + at + tick.size()), tick);
  at = first_sound(frames, at + tick.size());
  ASSERT_LE(at + bump.size(), frames.size());
  EXPECT_EQ(std::vector<stereo_frame>(frames.begin() + at, frames.begin() + at + bump.size()), bump);
  EXPECT_EQ(first_sound(frames, at + bump.size()), frames.size());
}

// Constant playouts show the clipping curve on the device: one at 20000, one at -16384, two
// at 30000 overlapping, nine at -30000 piling up.
TEST_F(captured_output, sums_of_sources_are_soft_clipped) {
  const int frames_each = 5 * 44100;
  auto constant = [&](int16_t v) {
    std::vector<unsigned char> pcm(frames_each * 2);
    for (int i = 0; i < frames_each; i++) {
      pcm[2 * i] = (unsigned char)(v & 0xff);
      pcm[2 * i + 1] = (unsigned char)((uint16_t)v >> 8);
    }
    return pcm;
  };
  std::vector<unsigned char> p20000 = constant(20000), m16384 = constant(-16384), p30000 = constant(30000),
                             m30000 = constant(-30000);
  ASSERT_EQ(start_audio(), 1);
  for (const auto* group : {&p20000, &m16384}) {
    new quor_audio_playout_mono_memory(group->data(), (int)group->size(), nullptr);
    ASSERT_TRUE(wait_until([&] { return all_ended(); }));
  }
  for (int i = 0; i < 2; i++) new quor_audio_playout_mono_memory(p30000.data(), (int)p30000.size(), nullptr);
  ASSERT_TRUE(wait_until([&] { return all_ended(); }));
  for (int i = 0; i < 9; i++) new quor_audio_playout_mono_memory(m30000.data(), (int)m30000.size(), nullptr);
  ASSERT_TRUE(wait_until([&] { return all_ended(); }));
  stop_audio();

  std::vector<stereo_frame> frames = captured();
  // The runs of equal frames, in order, zeros left out.
  std::vector<std::pair<int16_t, size_t>> runs;
  for (const stereo_frame& f : frames) {
    ASSERT_EQ(f.left, f.right);
    if (f.left == 0) continue;
    if (runs.empty() || runs.back().first != f.left)
      runs.push_back({f.left, 1});
    else
      runs.back().second++;
  }
  ASSERT_GE(runs.size(), 4u);
  EXPECT_EQ(runs[0], std::make_pair((int16_t)17288, (size_t)frames_each));
  EXPECT_EQ(runs[1], std::make_pair((int16_t)-16384, (size_t)frames_each));
  // Two at 30000: one alone (19788) for as long as the other one came later, then both
  // (23884), then the later one alone.
  size_t r = 2;
  size_t lead = 0;
  if (runs[r].first == audio_soft_clip(30000)) lead = runs[r++].second;
  ASSERT_LT(r + 1, runs.size());
  EXPECT_EQ(runs[r].first, 23884);
  EXPECT_EQ(runs[r].second, frames_each - lead);
  r++;
  if (lead > 0) {
    EXPECT_EQ(runs[r].first, audio_soft_clip(30000));
    EXPECT_EQ(runs[r++].second, lead);
  }
  // Nine at -30000: every level is the clipped sum of some number of them, and all nine
  // together give -32767.
  std::set<int16_t> levels;
  for (int n = 1; n <= 9; n++) levels.insert(audio_soft_clip(-30000 * n));
  bool all_nine = false;
  for (; r < runs.size(); r++) {
    EXPECT_EQ(levels.count(runs[r].first), 1u) << runs[r].first;
    all_nine = all_nine || runs[r].first == -32767;
  }
  EXPECT_TRUE(all_nine);
}

// A stereo tone starts while a mono tone plays: every frame is the clipped sum of both, the
// second shifted by however late it came.
TEST_F(captured_output, a_tone_overlapping_another_is_their_clipped_sum) {
  std::vector<int16_t> low = make_tone(44100, 1, 44100, 220, 14000);
  std::vector<int16_t> high = make_tone(22050, 2, 44100, 660, 12000);
  ASSERT_EQ(start_audio(), 1);
  new quor_audio_playout_mono_memory((const unsigned char*)low.data(), (int)low.size() * 2, nullptr);
  new quor_audio_playout_stereo_memory((const unsigned char*)high.data(), (int)high.size() * 2, nullptr);
  ASSERT_TRUE(wait_until([&] { return all_ended(); }));
  stop_audio();
  std::vector<stereo_frame> frames = captured();
  // The mono tone begins with a zero sample; its second one is the first that sounds.
  size_t start = first_sound(frames, 0) - 1;
  ASSERT_LT(start + 44100, frames.size());
  size_t shift = 0;
  while (shift < 44100 && frames[start + shift].left == low[shift] && frames[start + shift].right == low[shift])
    shift++;
  // The stereo tone also starts at zero: its first frame adds nothing.
  ASSERT_GT(shift, 0u);
  shift--;
  ASSERT_LT(shift + 22050, 44100u) << "the second tone began after the first ended";
  for (size_t i = 0; i < 44100; i++) {
    int32_t l = low[i], r = low[i];
    if (i >= shift && i < shift + 22050) {
      l += high[2 * (i - shift)];
      r += high[2 * (i - shift) + 1];
    }
    ASSERT_EQ(frames[start + i], (stereo_frame{audio_soft_clip(l), audio_soft_clip(r)})) << "frame " << i;
  }
}

TEST_F(captured_output, starts_and_stops_are_refused_in_the_wrong_state) {
  log_capture log;
  stop_audio();
  EXPECT_TRUE(log.contains("Error in stop_audio(), audio not enabled.\n"));
  ASSERT_EQ(start_audio(), 1);
  EXPECT_TRUE(log.contains("Requested output latency = "));
  EXPECT_TRUE(log.contains("1024 frames per buffer.\n."));
  EXPECT_EQ(start_audio(), 0);
  EXPECT_TRUE(log.contains("Error in start_audio(), startup already in progress.\n") ||
              log.contains("Error in start_audio(), audio already enabled.\n"));
  ASSERT_TRUE(wait_until([] { return audio_start_pending.load() == 0; }));
  log.clear();
  EXPECT_EQ(start_audio(), 0);
  EXPECT_TRUE(log.contains("Error in start_audio(), audio already enabled.\n"));
  stop_audio();
  EXPECT_EQ(audio_enabled.load(), 0);
  // And it starts again after a stop.
  EXPECT_EQ(start_audio(), 1);
}

// At exit only the stream goes: audio stays switched on and sources stay with the mixer.
TEST_F(captured_output, release_at_exit_stops_the_stream_only) {
  ASSERT_EQ(start_audio(), 1);
  release_audio();
  EXPECT_EQ(audio_enabled.load(), 1);
  new quor_audio_wall_bump;
  EXPECT_EQ(audio_count_objects(false), 1);
  stop_audio();
  EXPECT_EQ(audio_count_objects(false), 0);
}

// The library keeps its device list from its first start on (a stopped stream does not end
// it), so this runs in a process of its own, as CTest runs every test.
TEST_F(captured_output, without_a_device_the_start_fails_and_audio_stays_off) {
  if (Pa_GetDeviceCount() >= 0) GTEST_SKIP() << "the audio library was started by an earlier test of this process";
  use_alsa_config("pcm.!default {\n  type hw\n  card 97\n}\n");
  log_capture log;
  bool deleted_at_once = false;
  EXPECT_EQ(start_audio(), 0);
  EXPECT_TRUE(log.contains("Error in start_audio_internal() - no device available.\n")) << log.text();
  EXPECT_EQ(audio_enabled.load(), 0);
  EXPECT_EQ(audio_start_pending.load(), 0);
  new quor_audio_noise_tick;
  deleted_at_once = audio_count_objects(false) == 0;
  EXPECT_TRUE(deleted_at_once);
}

}  // namespace
