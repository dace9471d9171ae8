// The automap at the biggest menu size (cell size 15): a whole map from its payload to the
// finished map image, and one 20 ms slide step with the repaint of the renderer window.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "panels/automap/quor_automap_renderer.h"

namespace {

const int big_cell = 15;

// Every room shown with varied terrain, roads along the middle row, paths on the next, walls,
// doors, diagonals and markers spread over the grid: everything the image passes draw.
std::string busy_map(char slide) {
  std::string p(1, slide);
  auto chr = [](int v) { return (char)(64 + v); };
  for (int y = 0; y <= 22; y += 2) {
    for (int x = 1; x <= 21; x += 2) p += chr((x + y) % 5);
    p += '\n';
  }
  for (int y = 1; y <= 21; y += 2) {
    for (int x = 0; x <= 22; x += 2) p += chr((x * y) % 5);
    p += '\n';
  }
  for (int pass = 0; pass < 2; pass++) {
    for (int y = 0; y <= 22; y += 2) {
      for (int x = 0; x <= 22; x += 2) p += chr((x + y + pass) % 3 == 0 ? 0 : 4);
      p += '\n';
    }
  }
  for (int y = 1; y <= 21; y += 2) {
    for (int x = 1; x <= 21; x += 2) {
      int flags = y == 11 ? 2 : y == 13 ? 4 : (x == y ? 1 : x == 3 ? 8 | 16 : 0);
      p += chr(1 + (x * 3 + y) % 34);
      p += chr(flags);
      p += chr(1 + (x * 7 + y * 11) % 150);
      p += chr(0);
    }
    p += '\n';
  }
  return p;
}

void full_map(benchmark::State& state) {
  quor_automap_renderer renderer(big_cell);
  renderer.set_connected(true);
  std::string payload = busy_map('@');
  for (auto _ : state) {
    renderer.map_payload(payload.data(), (int)payload.size());
    benchmark::DoNotOptimize(renderer.map_image().pixels);
  }
}
BENCHMARK(full_map)->Unit(benchmark::kMillisecond);

void slide_step(benchmark::State& state) {
  quor_automap_renderer renderer(big_cell);
  renderer.set_connected(true);
  renderer.set_exits(0x3ff);
  renderer.pointer_at(10, 10, true);  // arrows shown: the heaviest paint
  std::string payload = busy_map('A');
  int side = renderer.view_size();
  std::vector<uint8_t> memory((size_t)side * side * 4);
  pixel_view view{memory.data(), side, side, side * 4};
  for (auto _ : state) {
    if (!renderer.animation_in_progress()) {
      state.PauseTiming();
      renderer.map_payload(payload.data(), (int)payload.size());
      state.ResumeTiming();
    }
    renderer.animation_step(1);
    renderer.paint(view, nullptr);
    benchmark::DoNotOptimize(memory.data());
  }
}
BENCHMARK(slide_step)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
