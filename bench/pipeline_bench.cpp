// The whole in-process road of received text: the connection's block handling (stream parser)
// into the main window's ANSI model (run record, line assembly with the map-rebuild trigger)
// and its store, fed in the connection's 10000-byte read blocks. Coloured game text and short
// spam lines, like the end-to-end benchmark's workloads; figures in MB/s of received bytes and
// resident bytes per kept byte.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>

#include "display/ansi_text_model.h"
#include "display/glob_match.h"
#include "net/game_connection.h"
#include "util/random.h"

namespace {

const char* colours[] = {"\x1b[0m", "\x1b[1m\x1b[33m", "\x1b[32m", "\x1b[36m", "\x1b[1m\x1b[37m", "\x1b[31m",
                         "\x1b[2m\x1b[35m", "\x1b[34m"};

std::string word(quor_random& random) {
  std::string w;
  for (int i = 2 + random.random_below(8); i > 0; i--) w += (char)('a' + random.random_below(26));
  return w;
}

// Lines of 40 to 120 characters with a colour change every two to four words.
std::string game_text(size_t bytes) {
  quor_random random;
  random.random_seed(11);
  std::string text;
  text.reserve(bytes + 256);
  while (text.size() < bytes) {
    int length = 40 + random.random_below(81);
    int written = 0, until_colour = 0;
    while (written < length) {
      if (until_colour-- == 0) {
        text += colours[random.random_below(8)];
        until_colour = 1 + random.random_below(3);
      }
      std::string w = word(random);
      text += w + ' ';
      written += (int)w.size() + 1;
    }
    text += "\x1b[0m\r\n";
  }
  return text;
}

// Lines of 8 to 36 characters, a third of them coloured.
std::string spam_text(size_t bytes) {
  quor_random random;
  random.random_seed(12);
  std::string text;
  text.reserve(bytes + 256);
  while (text.size() < bytes) {
    int length = 8 + random.random_below(29);
    std::string line;
    while ((int)line.size() < length) line += word(random) + ' ';
    line.resize(length);
    if (random.random_below(3) == 0)
      text += std::string(colours[1 + random.random_below(7)]) + line + "\x1b[0m\r\n";
    else
      text += line + "\r\n";
  }
  return text;
}

struct main_window_model : ansi_text_model {
  using ansi_text_model::ansi_text_model;
  void line_received(const char* line) override { triggers += is_map_rebuild_request(line); }
  int triggers = 0;
};

// The main text display without its window: what the connection writes to.
struct model_output : text_output {
  text_store store;
  text_scroll_hooks hooks;
  text_scroll scroll{store, hooks};
  main_window_model model{store, scroll};
  // A fixed-pitch font (the client's default text font) or a proportional one.
  explicit model_output(bool fixed_pitch) {
    int widths[256];
    for (int i = 0; i < 256; i++) widths[i] = fixed_pitch ? 6 : 5 + (i * 3) % 4;
    if (!fixed_pitch) widths[' '] = 5;
    store.set_char_widths(widths, 13);
    store.set_window_size(980, 728);
  }
  void display_socket_data(const char* data, int length) override { model.display_socket_data(data, length); }
  void output_text(const char* text) override { model.output_text(text); }
  void set_colors(int a, int b) override { model.set_colors(a, b); }
  void reset_colors() override { model.reset_colors(); }
  void follow_end() override {}
  void refresh() override { refreshes++; }
  bool has_partial_line() const override { return model.has_partial_line(); }
  void flush_partial_line() override { model.flush_partial_line(); }
  long refreshes = 0;
};

struct quiet_host : game_connection_host {
  void ring_bell() override {}
  void set_password_mode(bool) override {}
  void connect_starting() override {}
  void connect_succeeded() override {}
  void drop_resetting() override {}
  void drop_finished() override {}
  known_server_keys& server_keys() override { return keys; }
  void server_keys_changed() override {}
  known_server_keys keys;
};

// Text goes to the model; tags are dropped, as no panel of this pipeline takes them.
struct quiet_inbound : inbound_sink {
  explicit quiet_inbound(text_output& text) : text(text) {}
  void process_tagged_data(const char*, const char*, int) override {}
  text_output& text_target() override { return text; }
  text_output& text;
};

struct pipeline {
  explicit pipeline(bool fixed_pitch) : output(fixed_pitch) {}
  model_output output;
  quiet_host host;
  quiet_inbound inbound{output};
  quor_game_connection connection{output, host, inbound};
  void feed(const std::string& text) {
    const int block = quor_game_connection::read_block_size;
    for (size_t at = 0; at < text.size(); at += block) {
      int n = (int)(text.size() - at < (size_t)block ? text.size() - at : (size_t)block);
      connection.process_socket_data(text.data() + at, n);
    }
  }
};

long resident_bytes() {
  long pages = 0, resident = 0;
  FILE* f = fopen("/proc/self/statm", "r");
  if (!f) return 0;
  if (fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
  fclose(f);
  return resident * sysconf(_SC_PAGESIZE);
}

void run(benchmark::State& state, const std::string& text) {
  double per_kept = 0;
  for (auto _ : state) {
    state.PauseTiming();
    long before = resident_bytes();
    auto p = std::make_unique<pipeline>(state.range(0) != 0);
    state.ResumeTiming();
    p->feed(text);
    benchmark::DoNotOptimize(p->output.store.line_count());
    state.PauseTiming();
    per_kept = (double)(resident_bytes() - before) / (double)p->output.store.stored_bytes();
    p.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)text.size());
  state.counters["resident_per_kept_byte"] = per_kept;
}

void BM_GameTextThroughConnection(benchmark::State& state) {
  static const std::string text = game_text(20 << 20);
  run(state, text);
}
// Argument: 1 for a fixed-pitch font, 0 for a proportional one.
BENCHMARK(BM_GameTextThroughConnection)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_SpamLinesThroughConnection(benchmark::State& state) {
  static const std::string text = spam_text(20 << 20);
  run(state, text);
}
BENCHMARK(BM_SpamLinesThroughConnection)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
