// Finding a text in a scrollback of a million lines: the worst case (a text found only in the
// first line, so every line is read) and a text that occurs nowhere.
#include <benchmark/benchmark.h>

#include <string>

#include "display/text_search.h"
#include "display/text_store.h"

namespace {

const int million = 1000000;

text_store& million_lines() {
  static text_store* store = [] {
    auto* s = new text_store;
    int widths[256];
    for (int& w : widths) w = 7;
    s->set_char_widths(widths, 13);
    s->set_window_size(100000, 800);
    s->append_text("the first line holds the lantern of Osric\n");
    std::string block;
    for (int i = 1; i < million; i++) {
      block += "A wolf howls somewhere to the north; line ";
      block += std::to_string(i);
      block += " of the game's text goes by.\n";
      if (block.size() > 4000) {
        s->append_text(block.c_str(), (int)block.size());
        block.clear();
      }
    }
    s->append_text(block.c_str(), (int)block.size());
    return s;
  }();
  return *store;
}

void find(benchmark::State& state, const char* text) {
  text_store& store = million_lines();
  for (auto _ : state) {
    scrollback_search search;
    search.start(text);
    text_match match;
    benchmark::DoNotOptimize(search.find_previous(store, &match));
  }
  state.counters["lines"] = store.line_count();
}

void BM_FindInTheFirstOfAMillionLines(benchmark::State& state) { find(state, "LANTERN of osric"); }
void BM_FindNothingInAMillionLines(benchmark::State& state) { find(state, "dragon"); }

BENCHMARK(BM_FindInTheFirstOfAMillionLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindNothingInAMillionLines)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
