// The mixer and the soundpack's costs: mixing 32 sources for one second of output, the first
// play of a one-second sound (its decode) and a play from the cache.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "audio/audio_mixer.h"
#include "audio/quor_audio_object.h"
#include "audio/sound_cache.h"
#include "ogg_fixture.h"
#include "panels/soundpack/quor_soundpack.h"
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

long long resident_kib() {
  FILE* status = fopen("/proc/self/status", "r");
  if (!status) return -1;
  char line[256];
  long long kib = -1;
  while (fgets(line, sizeof line, status))
    if (sscanf(line, "VmRSS: %lld kB", &kib) == 1) break;
  fclose(status);
  return kib;
}

// 200 sound tags naming one 10-second stereo file (1764000 bytes decoded), either through
// aliases of its path ("./h/ten", "././h/ten", "h//ten" ...) or through 200 distinct names
// (hard links to it): resident memory before and after, the cache's entries and decoded bytes.
void BM_two_hundred_names_of_a_ten_second_sound(benchmark::State& state) {
  debug_level = 0;
  bool aliases = state.range(0) == 0;
  temp_dir dir;
  std::string folder = dir.path() + "/soundpack/h";
  std::string command = "mkdir -p '" + folder + "' '" + dir.path() + "/soundpack/custom'";
  if (system(command.c_str()) != 0) abort();
  std::string ten = folder + "/ten.ogg";
  if (!write_ogg_vorbis(ten, 44100, 2, make_tone(10 * 44100, 2, 44100, 440, 8000))) abort();
  std::vector<std::string> names;
  for (int i = 0; i < 200; i++) {
    if (aliases) {
      std::string name;
      for (int j = 0; j < i / 3; j++) name += "./";
      name += i % 3 == 0 ? "h/ten" : i % 3 == 1 ? "h//ten" : "h/./ten";
      names.push_back(name);
    } else {
      std::string link = "ten_" + std::to_string(i);
      if (::link(ten.c_str(), (folder + "/" + link + ".ogg").c_str()) != 0) abort();
      names.push_back("h/" + link);
    }
  }
  quor_soundpack pack([] { return true; }, dir.path());
  reset_mixer(0);
  long long before = resident_kib();
  long long entries_before = sound_cache_entries();
  for (auto _ : state)
    for (const std::string& name : names) pack.parse_audio_tag(name.c_str());
  long long after = resident_kib();
  state.counters["rss_before_MiB"] = before / 1024.0;
  state.counters["rss_after_MiB"] = after / 1024.0;
  state.counters["new_entries"] = (double)(sound_cache_entries() - entries_before);
  state.counters["decoded_MiB"] = sound_cache_decoded_bytes() / 1048576.0;
}
BENCHMARK(BM_two_hundred_names_of_a_ten_second_sound)
    ->Arg(0)
    ->Arg(1)
    ->ArgNames({"distinct_files"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
