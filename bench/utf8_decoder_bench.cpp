// The received-text decoder alone, in the connection's 2560-byte text runs: the game's ASCII
// text (the fast path), a mixed UTF-8 workload (accented Latin, Cyrillic, box drawing, CJK) and
// a Latin-1 server's text (every upper-half byte through the fallback). Figures in MB/s of
// received bytes.
#include <benchmark/benchmark.h>

#include <algorithm>

#include <string>
#include <vector>

#include "util/random.h"
#include "util/utf8_decoder.h"

namespace {

// Joins randomly chosen pieces, twelve to a line. Each piece is followed by a space, except every
// twelfth, which is followed by a colour reset and CRLF. The size is checked only after each
// piece, so the result can pass bytes by one piece and its separator; the extra 64 bytes reserved
// make room for that.
std::string build(size_t bytes, const std::vector<std::string>& pieces, unsigned seed) {
  quor_random random;
  random.random_seed(seed);
  std::string text;
  text.reserve(bytes + 64);
  int column = 0;
  while (text.size() < bytes) {
    text += pieces[(size_t)random.random_below((int)pieces.size())];
    if (++column == 12) {
      text += "\x1b[0m\r\n";
      column = 0;
    } else {
      text += ' ';
    }
  }
  return text;
}

// The static text is built once, on first use, and shared by every iteration and repetition.
const std::string& ascii_text() {
  static const std::string text = build(4 << 20, {"the", "\x1b[1;33mgoblin\x1b[0m", "hits", "you", "with", "a", "rusty",
                                                  "dagger.", "You", "feel", "weaker.", "[HP:120/300]"}, 1);
  return text;
}

const std::string& mixed_text() {
  static const std::string text =
      build(4 << 20,
            {"caf\xc3\xa9", "cr\xc3\xa8me", "Stra\xc3\x9f" "e", "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82",
             "\xd0\xbc\xd0\xb8\xd1\x80", "\xe2\x94\x8c\xe2\x94\x80\xe2\x94\x80\xe2\x94\x90", "\xe2\x94\x82 @ \xe2\x94\x82",
             "\xe4\xb8\xad\xe6\x96\x87", "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e", "\xed\x95\x9c\xea\xb5\xad\xec\x96\xb4",
             "the", "\x1b[32mgreen\x1b[0m"},
            2);
  return text;
}

const std::string& latin1_text() {
  static const std::string text = build(4 << 20, {"caf\xe9", "cr\xe8me", "Stra\xdf" "e", "gar\xe7on", "the", "na\xefve"}, 3);
  return text;
}

// One decoder reads the whole text in runs of run_size bytes, so a multi-byte sequence cut at a
// run boundary must be carried over to the next call. The output buffer is sized by max_output for
// a full run, and no run is longer. The sum of decoded lengths is kept in use so the decode work
// stays.
void run(benchmark::State& state, const std::string& text, text_encoding encoding) {
  const int run_size = 2560;
  std::vector<char> out((size_t)utf8_decoder::max_output(run_size));
  utf8_decoder decoder;
  decoder.set_encoding(encoding);
  size_t sum = 0;
  for (auto _ : state) {
    for (size_t at = 0; at < text.size(); at += run_size) {
      int n = (int)std::min((size_t)run_size, text.size() - at);
      sum += (size_t)decoder.decode(text.data() + at, n, out.data());
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)text.size());
}

void BM_AsciiGameText(benchmark::State& state) { run(state, ascii_text(), text_encoding::utf8); }
void BM_MixedUtf8(benchmark::State& state) { run(state, mixed_text(), text_encoding::utf8); }
// Latin-1 bytes decoded as UTF-8: each upper-half byte is not valid UTF-8 and goes through the
// fallback path.
void BM_Latin1ServerAsUtf8(benchmark::State& state) { run(state, latin1_text(), text_encoding::utf8); }
// The same text with Latin-1 chosen, for comparison with the fallback path above.
void BM_Latin1ServerChosen(benchmark::State& state) { run(state, latin1_text(), text_encoding::latin1); }

BENCHMARK(BM_AsciiGameText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MixedUtf8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Latin1ServerAsUtf8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Latin1ServerChosen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
