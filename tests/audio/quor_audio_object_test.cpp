/*
 * Tests the mixer's built-in sound sources and the memory playouts on the audio_on_test fixture,
 * which switches audio on and empties the mixer around each test. A source created with new while
 * audio is on joins the mixer's list. Tests never delete one; audio_purge_objects removes it once
 * it has ended. Output is observed either by mixing frames through audio_mix_frame until nothing
 * plays or, for the playouts, by calling next_sample directly.
 */
#include "audio/quor_audio_object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "audio/audio_mixer.h"
#include "audio_test_support.h"

namespace {

using audio_sources = audio_on_test;

std::vector<int16_t> left_channel(const std::vector<stereo_frame>& frames) {
  std::vector<int16_t> left;
  for (const stereo_frame& f : frames) left.push_back(f.left);
  return left;
}

// The first four samples and the extremes pin the generator's output. Comparing two plays shows
// that each play starts from the same state and does not carry on from the last.
TEST_F(audio_sources, noise_tick_is_352_frames_the_same_on_every_play) {
  new quor_audio_noise_tick;
  std::vector<stereo_frame> first = mix_until_silent(1000);
  new quor_audio_noise_tick;
  std::vector<stereo_frame> second = mix_until_silent(1000);
  ASSERT_EQ(first.size(), 352u);
  EXPECT_EQ(first, second);
  // Both channels carry the same value.
  for (const stereo_frame& f : first) ASSERT_EQ(f.left, f.right);
  std::vector<int16_t> left = left_channel(first);
  EXPECT_EQ(std::vector<int16_t>(left.begin(), left.begin() + 4), (std::vector<int16_t>{-813, -574, -898, -140}));
  EXPECT_EQ(*std::min_element(left.begin(), left.end()), -2015);
  EXPECT_EQ(*std::max_element(left.begin(), left.end()), 3103);
}

TEST_F(audio_sources, wall_bump_is_a_triangle_of_661_frames) {
  new quor_audio_wall_bump;
  std::vector<stereo_frame> frames = mix_until_silent(1000);
  ASSERT_EQ(frames.size(), 661u);
  for (const stereo_frame& f : frames) ASSERT_EQ(f.left, f.right);
  std::vector<int16_t> v = left_channel(frames);
  // The wave rises by 74 per frame and reaches 74 * 111 = 8214 at frame 110, then falls by 74.
  // With a peak of 8214 and a trough of -8214, one cycle is 4 * 111 = 444 frames.
  EXPECT_EQ(v[0], 74);
  EXPECT_EQ(v[1], 148);
  EXPECT_EQ(v[110], 8214);
  EXPECT_EQ(v[111], 8214 - 74);
  EXPECT_EQ(*std::max_element(v.begin(), v.end()), 8214);
  EXPECT_EQ(*std::min_element(v.begin(), v.end()), -8214);
  // One period of 444 frames: the wave repeats itself.
  for (size_t i = 0; i + 444 < v.size(); i++) ASSERT_EQ(v[i], v[i + 444]) << i;
}

// Each memory playout read straight from its next_sample, so full-scale samples are seen
// unclipped.
struct playout_case {
  const char* what;
  bool stereo;
  // Raw input bytes. expected holds the frames next_sample must return before it reports the end.
  std::vector<unsigned char> bytes;
  std::vector<stereo_frame> expected;
};

TEST_F(audio_sources, memory_playouts_read_little_endian_frames_and_ignore_a_partial_one) {
  // Samples are little-endian int16: the bytes 0xff 0x7f give 32767 and 0x00 0x80 give -32768.
  // Bytes that cannot fill a whole frame are not read, so 9 mono bytes give 4 frames and 3 stereo
  // bytes give none.
  std::vector<playout_case> cases = {
      {"mono, 10 bytes", false, {1, 0, 2, 0, 3, 0, 4, 0, 5, 0}, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}},
      {"mono, 9 bytes", false, {1, 0, 2, 0, 3, 0, 4, 0, 5}, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
      {"mono, extremes", false, {0xff, 0x7f, 0x00, 0x80, 0xff, 0xff}, {{32767, 32767}, {-32768, -32768}, {-1, -1}}},
      {"mono, empty", false, {}, {}},
      {"mono, one byte", false, {7}, {}},
      {"stereo, 10 bytes", true, {1, 0, 2, 0, 3, 0, 4, 0, 5, 0}, {{1, 2}, {3, 4}}},
      {"stereo, extremes", true, {0x00, 0x80, 0xff, 0x7f}, {{-32768, 32767}}},
      {"stereo, empty", true, {}, {}},
      {"stereo, 3 bytes", true, {1, 0, 2}, {}},
  };
  for (const playout_case& c : cases) {
    quor_audio_object* p =
        c.stereo
            ? (quor_audio_object*)new quor_audio_playout_stereo_memory(c.bytes.data(), (int)c.bytes.size(), nullptr)
            : (quor_audio_object*)new quor_audio_playout_mono_memory(c.bytes.data(), (int)c.bytes.size(), nullptr);
    std::vector<stereo_frame> got;
    // Twenty calls is more than any case has frames, so every case reaches its end inside the
    // loop.
    for (int call = 0; call < 20; call++) {
      // -7 is a sentinel: it must survive the call that reports the end.
      stereo_frame f{-7, -7};
      if (!p->next_sample(&f.left, &f.right)) {
        // The end writes nothing.
        EXPECT_EQ(f, (stereo_frame{-7, -7})) << c.what;
        break;
      }
      got.push_back(f);
    }
    EXPECT_EQ(got, c.expected) << c.what;
    // The constructor put the playout in the mixer list, so it is released by the same off, purge,
    // on sequence that SetUp uses, not by delete.
    audio_enabled = 0;
    audio_purge_objects();
    audio_enabled = 1;
  }
}

TEST_F(audio_sources, an_empty_playout_ends_on_its_first_frame_in_silence) {
  // The array has one byte so the pointer is valid; the length 0 is what is under test.
  unsigned char none[1] = {0};
  new quor_audio_playout_mono_memory(none, 0, nullptr);
  int16_t l = 1, r = 1;
  // The first mixed frame finds the playout already at its end and writes silence over the 1s.
  audio_mix_frame(&l, &r);
  EXPECT_EQ(l, 0);
  EXPECT_EQ(r, 0);
  // count(false) no longer includes the ended playout; count(true) still does until a purge.
  EXPECT_EQ(audio_count_objects(false), 0);
  EXPECT_EQ(audio_count_objects(true), 1);
}

// A playout is counted from its construction until the purge after its end deletes it.
TEST_F(audio_sources, playout_counter_counts_a_playout_until_it_is_purged) {
  playout_counter counter;
  unsigned char pcm[8] = {1, 0, 1, 0, 1, 0, 1, 0};
  // Both playouts register with the counter when constructed, before any frame is mixed.
  new quor_audio_playout_mono_memory(pcm, 8, &counter);
  new quor_audio_playout_stereo_memory(pcm, 8, &counter);
  EXPECT_EQ(counter.count(), 2);
  mix_until_silent(100);
  EXPECT_EQ(audio_count_objects(true), 2);
  // Ended playouts still count until audio_purge_objects deletes them.
  EXPECT_EQ(counter.count(), 2);
  audio_purge_objects();
  EXPECT_EQ(counter.count(), 0);
}

TEST_F(audio_sources, playouts_made_while_audio_is_off_leave_the_count_unchanged) {
  playout_counter counter;
  unsigned char pcm[4] = {1, 0, 1, 0};
  // With audio off, the constructors neither join the mixer list nor touch the counter.
  audio_enabled = 0;
  new quor_audio_playout_mono_memory(pcm, 4, &counter);
  new quor_audio_playout_stereo_memory(pcm, 4, &counter);
  new quor_audio_noise_tick;
  new quor_audio_wall_bump;
  EXPECT_EQ(counter.count(), 0);
  EXPECT_EQ(audio_count_objects(false), 0);
}

TEST(playout_counter, add_and_remove_return_the_new_count) {
  playout_counter counter;
  // add_playout and remove_playout return the count after the change.
  EXPECT_EQ(counter.add_playout(), 1);
  EXPECT_EQ(counter.add_playout(), 2);
  EXPECT_EQ(counter.remove_playout(), 1);
  EXPECT_EQ(counter.count(), 1);
}

}  // namespace
