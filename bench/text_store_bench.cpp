// The text display's store: received coloured text through the ANSI parser into the store,
// rewrapping a long backscroll, its memory per stored byte, and the stress fill.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>

#include "display/ansi_text_model.h"
#include "display/glob_match.h"
#include "util/random.h"

namespace {

// Glyph widths of a proportional 8-point text font (5 to 8 pixels, about 6.5 on average).
void set_text_font_widths(text_store& store) {
  // Each of the four consecutive widths is 5 plus (i * 3) % 4, which cycles 0, 3, 2, 1: widths 5,
  // 8, 7, 6 repeat over the 256 bytes, averaging 6.5 pixels.
  int widths[256];
  for (int i = 0; i < 256; i++) widths[i] = 5 + (i * 3) % 4;
  widths[' '] = 5;
  // 13 is the line height in pixels, the value the paint benchmark takes from the font's line
  // height.
  store.set_char_widths(widths, 13);
}

// Game text: lines of 40 to 120 characters (one in eight of 150-200, which wrap at 980 pixels),
// a colour change every two or three words.
std::string coloured_game_text(size_t bytes) {
  quor_random random;
  // A fixed seed gives the same text on every run, so timings stay comparable between runs.
  random.random_seed(99);
  static const char* colours[] = {"\x1b[0m", "\x1b[1m\x1b[33m", "\x1b[32m", "\x1b[36m", "\x1b[1m\x1b[37m", "\x1b[31m"};
  std::string text;
  while (text.size() < bytes) {
    // One line in eight aims at 150 to 199 characters; at about 6.5 pixels each, those lines pass
    // 980 pixels and wrap. The rest aim at 40 to 119.
    int length = random.random_below(8) == 0 ? 150 + random.random_below(50) : 40 + random.random_below(80);
    int written = 0;
    int words = 0;
    // The check comes before each word, so a line can overrun its target by up to a word: written
    // 118 against a length of 119, then a nine-letter word brings it to 128.
    while (written < length) {
      // The divisor is drawn anew for each word, so the colour changes come only roughly every two
      // or three words. Word 0 always gets one, so each line starts with a colour.
      if (words++ % (2 + random.random_below(2)) == 0) text += colours[random.random_below(6)];
      int word = 2 + random.random_below(8);
      for (int i = 0; i < word; i++) text += (char)('a' + random.random_below(26));
      text += ' ';
      // Only the letters and the space are counted, not the colour bytes, so the length is the
      // line's visible characters.
      written += word + 1;
    }
    text += "\r\n";
  }
  // The size is checked only between lines, so the text can exceed the requested bytes by up to
  // one line.
  return text;
}

// The same game text in a mix of scripts: Latin with accents, Cyrillic, box drawing and CJK
// words (about two bytes per character), a colour change every two or three words.
const char* const mixed_words[] = {
    "caf\xc3\xa9", "cr\xc3\xa8me", "na\xc3\xafve", "Gr\xc3\xb6\xc3\x9f" "e", "\xc3\xa9t\xc3\xa9", "se\xc3\xb1or",
    "\xd0\xbf\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82", "\xd0\xbc\xd0\xb8\xd1\x80", "\xd0\xb3\xd0\xbe\xd1\x80\xd0\xbe\xd0\xb4",
    "\xe2\x94\x8c\xe2\x94\x80\xe2\x94\x80\xe2\x94\x90", "\xe2\x94\x82", "\xe2\x95\x90\xe2\x95\x90\xe2\x95\x90",
    "\xe4\xb8\xad\xe6\x96\x87", "\xe5\xad\x97\xe7\xac\xa6", "\xe5\x9c\xb0\xe5\x9b\xbe", "sword", "the", "north",
};
// Builds the same line lengths and colour changes as the ASCII generator, with whole words drawn
// from mixed_words and a different seed.
std::string mixed_utf8_game_text(size_t bytes) {
  quor_random random;
  random.random_seed(77);
  static const char* colours[] = {"\x1b[0m", "\x1b[1m\x1b[33m", "\x1b[32m", "\x1b[36m", "\x1b[1m\x1b[37m", "\x1b[31m"};
  // The count comes from the array's size, so words can be added to mixed_words without another
  // change.
  const int word_count = (int)(sizeof mixed_words / sizeof mixed_words[0]);
  std::string text;
  while (text.size() < bytes) {
    int length = random.random_below(8) == 0 ? 150 + random.random_below(50) : 40 + random.random_below(80);
    int written = 0;
    int words = 0;
    while (written < length) {
      if (words++ % (2 + random.random_below(2)) == 0) text += colours[random.random_below(6)];
      const char* word = mixed_words[random.random_below(word_count)];
      text += word;
      text += ' ';
      // strlen counts bytes, not characters, so multi-byte words use up the line's length faster
      // and these lines hold fewer visible characters than the ASCII text's.
      written += (int)strlen(word) + 1;
    }
    text += "\r\n";
  }
  return text;
}

// The main window's line hook: the trigger pattern runs on every line.
struct main_window_model : ansi_text_model {
  using ansi_text_model::ansi_text_model;
  // The bool result adds 0 or 1, so the pattern's cost is part of every timing and its result
  // stays in use.
  void line_received(const char* line) override { triggers += is_map_rebuild_request(line); }
  int triggers = 0;
};

// The members are built in declaration order: scroll needs store and hooks, and model needs store
// and scroll, so moving one above what it uses would hand it an unbuilt object.
struct display_under_test {
  text_store store;
  text_scroll_hooks hooks;
  text_scroll scroll{store, hooks};
  main_window_model model{store, scroll};
  display_under_test() {
    set_text_font_widths(store);
    // A width of 980 matches the wrap point the game text is shaped for. 728 is the view height.
    store.set_window_size(980, 728);
  }
  // Fed in the blocks the connection reads.
  void feed(const std::string& text) {
    // The text goes in fixed 2560-byte calls, so colour sequences and multi-byte characters can be
    // cut between calls, and the parser must carry them over. For example, 6000 bytes go as 2560,
    // 2560 and 880.
    for (size_t at = 0; at < text.size(); at += 2560) {
      int n = (int)(text.size() - at < 2560 ? text.size() - at : 2560);
      model.display_socket_data(text.data() + at, n);
    }
  }
};

void BM_ColouredTextThroughParserIntoStore(benchmark::State& state) {
  // 8 << 20 is 8 MiB, built once before the loop.
  const std::string text = coloured_game_text(8 << 20);
  for (auto _ : state) {
    // Building and destroying the display are paused, so only parsing and storing are timed.
    state.PauseTiming();
    auto display = std::make_unique<display_under_test>();
    state.ResumeTiming();
    display->feed(text);
    benchmark::DoNotOptimize(display->store.line_count());
    state.PauseTiming();
    display.reset();
    state.ResumeTiming();
  }
  // Bytes per second are counted from the received text's size.
  state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)text.size());
}
BENCHMARK(BM_ColouredTextThroughParserIntoStore)->Unit(benchmark::kMillisecond);

void BM_MixedUtf8TextThroughParserIntoStore(benchmark::State& state) {
  const std::string text = mixed_utf8_game_text(8 << 20);
  for (auto _ : state) {
    state.PauseTiming();
    auto display = std::make_unique<display_under_test>();
    state.ResumeTiming();
    display->feed(text);
    benchmark::DoNotOptimize(display->store.line_count());
    state.PauseTiming();
    display.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)text.size());
}
BENCHMARK(BM_MixedUtf8TextThroughParserIntoStore)->Unit(benchmark::kMillisecond);

// The second field of /proc/self/statm is the resident set in pages, scaled here by the page size.
// If the file can't be opened or read, the result is 0.
long resident_bytes() {
  long pages = 0, resident = 0;
  FILE* f = fopen("/proc/self/statm", "r");
  if (!f) return 0;
  if (fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
  fclose(f);
  return resident * sysconf(_SC_PAGESIZE);
}

// One million lines of 80 characters: plain (one colour per line) and coloured
// (a colour change every two or three words), through the whole display path.
std::string eighty_character_lines(int count, bool coloured) {
  quor_random random;
  random.random_seed(5);
  static const char* colours[] = {"\x1b[0m", "\x1b[33m", "\x1b[32m", "\x1b[36m", "\x1b[1m", "\x1b[31m"};
  std::string text;
  // An estimate of each line's size, so the string seldom reallocates across a million lines.
  text.reserve((size_t)count * (coloured ? 110 : 86));
  for (int n = 0; n < count; n++) {
    // Plain lines get one colour sequence at their start, cycling through the six in order.
    if (!coloured) text += colours[n % 6];
    int written = 0, words = 0;
    while (written < 80) {
      if (coloured && words++ % 3 == 0) text += colours[random.random_below(6)];
      int word = 2 + random.random_below(8);
      // The last word is cut so the line lands on exactly 80. With 75 written, an eight-letter
      // word becomes four letters plus the full stop, and 75 + 4 + 1 = 80.
      if (written + word + 1 > 80) word = 80 - written - 1;
      for (int i = 0; i < word; i++) text += (char)('a' + random.random_below(26));
      // The final separator is a full stop, so every line is 80 visible characters before the
      // newline.
      text += written + word + 1 < 80 ? ' ' : '.';
      written += word + 1;
    }
    text += '\n';
  }
  return text;
}

void BM_ResidentMemoryPerStoredByte(benchmark::State& state) {
  const bool coloured = state.range(0) != 0;
  // The million-line text is built before the loop, so its memory is already resident when before
  // is read.
  std::string text = eighty_character_lines(1000000, coloured);
  for (auto _ : state) {
    // The difference spans building the display and feeding it, so it counts the store, the model
    // and anything they keep.
    long before = resident_bytes();
    auto display = std::make_unique<display_under_test>();
    display->feed(text);
    long after = resident_bytes();
    double stored = (double)display->store.stored_bytes();
    state.counters["lines"] = display->store.line_count();
    state.counters["stored_MB"] = stored / 1e6;
    // Resident growth over the bytes the store reports keeping. Above 1, the excess is the
    // overhead per stored byte.
    state.counters["bytes_per_stored_byte"] = (double)(after - before) / stored;
    state.counters["runs_recorded"] = (double)display->model.render_record_count();
    // Text bytes are lines of 80 plus the newline.
    state.counters["bytes_per_text_byte"] = (double)(after - before) / (1000000.0 * 80);
  }
}
// Arg 0 is the plain text and Arg 1 the coloured text. Each runs one iteration, since one pass
// builds a whole million-line display.
BENCHMARK(BM_ResidentMemoryPerStoredByte)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ResidentMemoryPerStoredByteMixedUtf8(benchmark::State& state) {
  // 80 << 20 is 80 MiB of mixed text, ten times the size used in the parser timing.
  std::string text = mixed_utf8_game_text(80 << 20);
  for (auto _ : state) {
    long before = resident_bytes();
    auto display = std::make_unique<display_under_test>();
    display->feed(text);
    long after = resident_bytes();
    double stored = (double)display->store.stored_bytes();
    state.counters["lines"] = display->store.line_count();
    state.counters["stored_MB"] = stored / 1e6;
    state.counters["bytes_per_stored_byte"] = (double)(after - before) / stored;
    state.counters["record_copied_MB"] = (double)display->model.render_record_copied_bytes() / 1e6;
  }
}
BENCHMARK(BM_ResidentMemoryPerStoredByteMixedUtf8)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_RewrapMillionLines(benchmark::State& state) {
  // The display is filled once outside the loop, so each iteration times only the rewrap to the
  // new width.
  display_under_test display;
  display.feed(eighty_character_lines(1000000, true));
  int width = 980;
  for (auto _ : state) {
    width = width == 980 ? 300 : 980;  // 80 characters (about 520 pixels) wrap at 300: every line is broken
    display.store.set_window_size(width, 728);
    benchmark::DoNotOptimize(display.store.line_count());
  }
  // The loop alternates widths, so it may end at either one. Setting 300 again makes the counter
  // report the narrow width however many iterations ran.
  display.store.set_window_size(300, 728);
  state.counters["lines_at_300"] = display.store.line_count();
}
BENCHMARK(BM_RewrapMillionLines)->Unit(benchmark::kMillisecond);

void BM_RewrapMillionLinesWithoutBreaks(benchmark::State& state) {
  display_under_test display;
  display.feed(eighty_character_lines(1000000, true));
  int width = 980;
  for (auto _ : state) {
    // At 900 pixels an 80-character line (about 520 pixels) still fits, so both widths leave the
    // lines unbroken.
    width = width == 980 ? 900 : 980;
    display.store.set_window_size(width, 728);
    benchmark::DoNotOptimize(display.store.line_count());
  }
}
BENCHMARK(BM_RewrapMillionLinesWithoutBreaks)->Unit(benchmark::kMillisecond);

// Only debug_fill is timed. The display, the seed and the teardown are paused.
void BM_DebugFill(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto display = std::make_unique<display_under_test>();
    quor_random random;
    random.random_seed(1);
    state.ResumeTiming();
    display->model.debug_fill(random);
    state.PauseTiming();
    display.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DebugFill)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
