// The mixer and the soundpack's costs: mixing 32 sources for one second of output, the first
// play of a one-second sound (its decode) and a play from the cache.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "audio/audio_mixer.h"
#include "audio/quor_audio_object.h"
#include "audio/sound_cache.h"
#include "ogg_fixture.h"
#include "panels/quor_soundpack.h"
#include "support/temp_dir.h"
#include "util/debug_log.h"

namespace {

void reset_mixer(int enabled) {
  audio_enabled = 0;
  audio_purge_objects();
  audio_enabled = enabled;
}

// One second of output (44100 frames in the stream's buffers of 1024) with 32 sources playing
// throughout: 16 mono and 16 stereo playouts.
void BM_mix_32_sources_one_second(benchmark::State& state) {
  debug_level = 0;
  std::vector<int16_t> mono = make_tone(2 * 44100, 1, 44100, 440, 600);
  std::vector<int16_t> stereo = make_tone(2 * 44100, 2, 44100, 330, 600);
  std::vector<int16_t> buffer(2 * 1024);
  for (auto _ : state) {
    state.PauseTiming();
    reset_mixer(1);
    for (int i = 0; i < 16; i++) {
      new quor_audio_playout_mono_memory((const unsigned char*)mono.data(), (int)mono.size() * 2, nullptr);
      new quor_audio_playout_stereo_memory((const unsigned char*)stereo.data(), (int)stereo.size() * 2, nullptr);
    }
    state.ResumeTiming();
    for (int frames = 0; frames < 44100; frames += 1024) audio_render_buffer(buffer.data(), 1024);
    benchmark::DoNotOptimize(buffer.data());
  }
  reset_mixer(0);
}
BENCHMARK(BM_mix_32_sources_one_second)->Unit(benchmark::kMillisecond);

struct one_second_sound {
  one_second_sound() {
    std::string folder = dir.path() + "/soundpack";
    std::string command = "mkdir -p '" + folder + "/custom'";
    if (system(command.c_str()) != 0) abort();
    path = folder + "/bench_second.ogg";
    if (!write_ogg_vorbis(path, 44100, 2, make_tone(44100, 2, 44100, 440, 8000))) abort();
  }
  temp_dir dir;
  std::string path;
};

// The decode of a first play: a one-second stereo file into a fresh entry.
void BM_first_play_decode_one_second(benchmark::State& state) {
  debug_level = 0;
  one_second_sound sound;
  quor_soundpack pack([] { return true; }, sound.dir.path());
  for (auto _ : state) {
    sound_data entry;
    pack.load_from_file(&entry, sound.path.c_str());
    if (entry.state != SOUND_LOADED) state.SkipWithError("the sound did not load");
    state.PauseTiming();
    free(entry.pcm);
    entry.pcm = nullptr;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_first_play_decode_one_second)->Unit(benchmark::kMillisecond);

// A sound tag for a sound already in the cache: lookup, purge, count, and a new playout.
void BM_cached_play(benchmark::State& state) {
  debug_level = 0;
  one_second_sound sound;
  quor_soundpack pack([] { return true; }, sound.dir.path());
  reset_mixer(1);
  pack.parse_audio_tag("bench_second");
  for (auto _ : state) {
    state.PauseTiming();
    reset_mixer(1);
    state.ResumeTiming();
    pack.parse_audio_tag("bench_second");
  }
  if (audio_count_objects(false) != 1) state.SkipWithError("the cached sound did not play");
  reset_mixer(0);
}
BENCHMARK(BM_cached_play)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
