/*
 * Tests the mixer: audio_soft_clip, which maps an int32 sum of samples into int16;
 * audio_mix_frame, which adds one frame from every registered quor_audio_object; and the lists
 * that hold playing and ended sources. A source registers itself when constructed. The mixer moves
 * a source to the ended list in the frame its next_sample returns 0, and only audio_purge_objects
 * deletes it. audio_enabled decides whether a purge also deletes playing sources, and whether a
 * new source is deleted before its constructor returns. A threaded test shares the lists between a
 * mixing thread and the main thread.
 */
#include "audio/audio_mixer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "audio/quor_audio_object.h"
#include "audio_test_support.h"

namespace {

// Plays a constant for a number of frames and notes its calls and its deletion.
class constant_source final : public quor_audio_object {
 public:
  // Registering in the constructor means a bare new is enough, and the mixer deletes the object
  // from then on. With audio off, it is gone before new returns, as a test below checks.
  constant_source(int16_t left, int16_t right, int frames, bool* deleted = nullptr, std::vector<int>* calls = nullptr,
                  int id = 0)
      : left(left), right(right), frames(frames), deleted(deleted), calls(calls), id(id) {
    audio_add_object(this);
  }
  ~constant_source() override {
    // The flag lets a test see when the mixer has deleted the source.
    if (deleted) *deleted = true;
  }
  // Gives one frame while frames remain, then returns 0 to mark the end. Every call is recorded by
  // id, including the call that ends the source.
  int next_sample(int16_t* l, int16_t* r) override {
    if (calls) calls->push_back(id);
    if (frames <= 0) return 0;
    frames--;
    *l = left;
    *r = right;
    return 1;
  }

 private:
  int16_t left, right;
  int frames;
  bool* deleted;
  std::vector<int>* calls;
  int id;
};

// The curve passes sums through unchanged up to 16384. Beyond that, each doubling of the sum adds
// 4096, in straight lines between the edges: 20000 gives 16384 + (20000 - 16384) / 4 = 17288. From
// 262143 up, the output stays at 32767. The negative side mirrors this but stops at -32767, and
// -131072 comes out one above -131071.
TEST(audio_soft_clip, follows_the_curve_at_every_segment_edge) {
  struct {
    int32_t sum;
    int16_t expected;
  } cases[] = {
      {0, 0},
      {16383, 16383},
      {-16383, -16383},
      {16384, 16384},
      {20000, 17288},
      {32767, 20479},
      {32768, 20480},
      {60000, 23884},
      {65535, 24575},
      {65536, 24576},
      {131071, 28671},
      {131072, 28672},
      {262143, 32767},
      {262144, 32767},
      {2147483647, 32767},
      {-16384, -16384},
      {-32767, -20480},
      {-32768, -20480},
      {-65535, -24576},
      {-65536, -24576},
      {-131071, -28672},
      {-131072, -28671},
      {-262143, -32767},
      {-262144, -32767},
      {-300000, -32767},
      {-2147483647 - 1, -32767},
  };
  for (const auto& c : cases) EXPECT_EQ(audio_soft_clip(c.sum), c.expected) << "sum " << c.sum;
}

// No jumps between neighbouring sums (the one step back at -131072 is the curve's own).
TEST(audio_soft_clip, moves_by_at_most_one_between_neighbours_and_never_reaches_minus_32768) {
  int16_t previous = audio_soft_clip(-400000);
  // At s = -131071, the previous output is audio_soft_clip(-131072) = -28671 and the new one is
  // -28672. That is the single decrease the check allows.
  for (int32_t s = -400000; s <= 400000; s++) {
    int16_t out = audio_soft_clip(s);
    ASSERT_LE(std::abs(out - previous), 1) << "sum " << s;
    if (s != -131071) {
      ASSERT_GE(out, previous) << "sum " << s;
    }
    // The output range is symmetric, from -32767 to 32767.
    ASSERT_GT(out, -32768) << "sum " << s;
    previous = out;
  }
}

using audio_mixer = audio_on_test;

TEST_F(audio_mixer, with_no_sources_outputs_silence) {
  int16_t buffer[2048];
  // The buffer is prefilled with 123 so the test only passes if silence is actually written. 1024
  // frames fill all 2048 values, two interleaved samples per frame.
  for (int16_t& s : buffer) s = 123;
  EXPECT_TRUE(audio_render_buffer(buffer, 1024));
  for (int16_t s : buffer) ASSERT_EQ(s, 0);
}

TEST_F(audio_mixer, adds_sources_with_equal_weight_and_clips_the_sum) {
  struct {
    std::vector<int16_t> sources;
    int16_t expected;
  } cases[] = {
      {{20000}, 17288},
      {{30000, 30000}, 23884},
      {{-10000, -6384}, -16384},
      {{-30000, -30000, -30000, -30000, -30000, -30000, -30000, -30000, -30000, -30000}, -32767},
      {{32767}, 20479},
      {{5, -5}, 0},
  };
  for (const auto& c : cases) {
    // Each source plays v on the left and -v on the right, so the right channel checks the negated
    // sum through the same curve.
    for (int16_t v : c.sources) new constant_source(v, (int16_t)-v, 1000);
    int16_t left = 0, right = 0;
    audio_mix_frame(&left, &right);
    EXPECT_EQ(left, c.expected) << "first source " << c.sources[0];
    EXPECT_EQ(right, audio_soft_clip(-[&] {
                int32_t sum = 0;
                for (int16_t v : c.sources) sum += v;
                return sum;
              }()));
    // With audio off, a purge also deletes the still-playing sources, which clears the mixer for
    // the next case.
    audio_enabled = 0;
    audio_purge_objects();
    audio_enabled = 1;
  }
}

TEST_F(audio_mixer, asks_the_newest_source_first) {
  std::vector<int> calls;
  new constant_source(1, 1, 10, nullptr, &calls, 1);
  new constant_source(1, 1, 10, nullptr, &calls, 2);
  new constant_source(1, 1, 10, nullptr, &calls, 3);
  int16_t l, r;
  audio_mix_frame(&l, &r);
  // The sources were added as 1, 2, 3 and are asked for samples in the reverse order.
  EXPECT_EQ(calls, (std::vector<int>{3, 2, 1}));
}

// An ended source adds silence, leaves the mixed list in the frame it ends, and is deleted by
// the next purge on the main thread, never by the mixer.
TEST_F(audio_mixer, moves_an_ended_source_to_the_ended_list_in_the_same_frame) {
  bool first_deleted = false, second_deleted = false;
  // The first source has one frame. The second has none, so it ends on its first call.
  new constant_source(1000, 1000, 1, &first_deleted);
  new constant_source(200, 200, 0, &second_deleted);
  int16_t l, r;
  // In the first frame, 1000 is mixed and the second source moves to the ended list.
  audio_mix_frame(&l, &r);
  EXPECT_EQ(l, 1000);
  EXPECT_EQ(audio_count_objects(false), 1);
  EXPECT_EQ(audio_count_objects(true), 1);
  // In the second frame, the first source ends too. The frame is silent, both sources sit on the
  // ended list, and neither is deleted yet.
  audio_mix_frame(&l, &r);
  EXPECT_EQ(l, 0);
  EXPECT_EQ(audio_count_objects(false), 0);
  EXPECT_EQ(audio_count_objects(true), 2);
  EXPECT_FALSE(first_deleted);
  EXPECT_FALSE(second_deleted);
  audio_purge_objects();
  EXPECT_TRUE(first_deleted);
  EXPECT_TRUE(second_deleted);
  EXPECT_EQ(audio_count_objects(true), 0);
}

TEST_F(audio_mixer, purge_keeps_playing_sources_while_audio_is_on) {
  bool deleted = false;
  new constant_source(1, 1, 100, &deleted);
  // With audio on, a purge deletes only ended sources, so a playing one survives. Once audio is
  // off, the next purge deletes it.
  audio_purge_objects();
  EXPECT_FALSE(deleted);
  EXPECT_EQ(audio_count_objects(false), 1);
  audio_enabled = 0;
  audio_purge_objects();
  EXPECT_TRUE(deleted);
  EXPECT_EQ(audio_count_objects(false), 0);
}

TEST_F(audio_mixer, deletes_a_source_made_while_audio_is_off_before_its_maker_continues) {
  audio_enabled = 0;
  bool deleted = false;
  new constant_source(1, 1, 100, &deleted);
  EXPECT_TRUE(deleted);
  EXPECT_EQ(audio_count_objects(false), 0);
}

TEST_F(audio_mixer, buffer_is_interleaved_clears_the_pending_start_and_completes_once_audio_is_off) {
  new constant_source(3, -4, 2);
  // The first rendered buffer clears the pending start flag. Its two frames of (3, -4) are
  // followed by two silent frames.
  audio_start_pending = 1;
  int16_t buffer[8] = {9, 9, 9, 9, 9, 9, 9, 9};
  EXPECT_TRUE(audio_render_buffer(buffer, 4));
  EXPECT_EQ(audio_start_pending.load(), 0);
  EXPECT_EQ(std::vector<int16_t>(buffer, buffer + 8), (std::vector<int16_t>{3, -4, 3, -4, 0, 0, 0, 0}));
  audio_enabled = 0;
  // With audio off, rendering returns false.
  EXPECT_FALSE(audio_render_buffer(buffer, 4));
}

// The output's thread mixes while the main thread adds and purges, as in the running client;
// the ThreadSanitizer build runs this. Every source is deleted exactly once.
TEST_F(audio_mixer, mixing_thread_and_main_thread_share_the_lists_safely) {
  std::atomic<bool> stop{false};
  std::atomic<long> buffers{0};
  // The mixing thread renders buffers of 64 frames until it is told to stop, or for at most 200000
  // buffers, and counts each one.
  std::thread mixer([&] {
    int16_t buffer[2 * 64];
    for (int i = 0; i < 200000 && !stop.load(); i++) {
      audio_render_buffer(buffer, 64);
      buffers++;
    }
  });
  auto wait_for_buffers = [&](long at_least) {
    for (int i = 0; i < 5000 && buffers.load() < at_least; i++)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  };
  // Sources are added only once mixing has begun, so additions and purges overlap the mixing.
  wait_for_buffers(1);
  const int count = 300;
  bool flags[count] = {};
  for (int i = 0; i < count; i++) {
    // Each source plays 1 to 50 frames. Purging every tenth source makes deletion race with the
    // mixer's moves to the ended list.
    new constant_source(100, 100, 1 + i % 50, &flags[i]);
    if (i % 10 == 0) audio_purge_objects();
    if (i % 50 == 0) std::this_thread::yield();
  }
  // The last sources are mixed to their end too.
  wait_for_buffers(buffers.load() + 3);
  stop = true;
  mixer.join();
  // Turning audio off lets this last purge delete whatever is still listed, so every flag must be
  // set and both lists must be empty.
  audio_enabled = 0;
  audio_purge_objects();
  for (int i = 0; i < count; i++) EXPECT_TRUE(flags[i]) << i;
  EXPECT_EQ(audio_count_objects(false) + audio_count_objects(true), 0);
}

}  // namespace
