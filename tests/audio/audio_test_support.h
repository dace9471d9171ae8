// Mixer state for the audio tests: audio switched on for the test's sources, and every source
// deleted when the test ends.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "audio/audio_mixer.h"
#include "audio/quor_audio_object.h"

class audio_on_test : public ::testing::Test {
 protected:
  void SetUp() override {
    audio_enabled = 0;
    audio_purge_objects();
    audio_enabled = 1;
  }
  void TearDown() override {
    audio_enabled = 0;
    audio_start_pending = 0;
    audio_purge_objects();
  }
};

struct stereo_frame {
  int16_t left;
  int16_t right;
  bool operator==(const stereo_frame& o) const { return left == o.left && right == o.right; }
};

// Mixes frames until the mixed list is empty (at most limit frames).
inline std::vector<stereo_frame> mix_until_silent(int limit) {
  std::vector<stereo_frame> frames;
  while ((int)frames.size() < limit && audio_count_objects(false) > 0) {
    stereo_frame f{};
    audio_mix_frame(&f.left, &f.right);
    frames.push_back(f);
  }
  return frames;
}
