// The player's automation: received game text through 100 triggers (half plain text, half
// regular expressions, a few matching) into the ANSI text model, against the same text without
// triggers; and typed commands through 50 aliases.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "automation/player_automation.h"
#include "automation/triggered_text_output.h"
#include "display/ansi_text_model.h"
#include "display/text_output.h"
#include "util/debug_log.h"
#include "util/random.h"

namespace {

// Builds at least `bytes` of CRLF-ended lines from a generator seeded with 7, so every run feeds
// the same text. When random_below(20) is 0 the line is one of the three notable lines that the
// triggers below look for. Otherwise it is random lowercase words up to a target of 40 plus
// random_below(80) columns, with a colour sequence before the first word and every third one after
// it. The loop checks the size only between lines, so the result can pass `bytes` by up to one
// line.
std::string coloured_game_text(size_t bytes) {
  quor_random random;
  random.random_seed(7);
  static const char* colours[] = {"\x1b[0m", "\x1b[1m\x1b[33m", "\x1b[32m", "\x1b[36m", "\x1b[1m\x1b[37m"};
  static const char* notable[] = {"Bob tells you 'hello there'", "You are hungry.", "A rat arrives from the north."};
  std::string text;
  while (text.size() < bytes) {
    if (random.random_below(20) == 0) {
      text += notable[random.random_below(3)];
    } else {
      int length = 40 + random.random_below(80);
      int written = 0;
      int words = 0;
      while (written < length) {
        if (words++ % 3 == 0) text += colours[random.random_below(5)];
        int word = 2 + random.random_below(8);
        for (int i = 0; i < word; i++) text += (char)('a' + random.random_below(26));
        text += ' ';
        written += word + 1;
      }
    }
    text += "\r\n";
  }
  return text;
}

// Counts the commands that the triggers send and drops messages, sounds and speech, so only
// matching and the text model are timed; `commands` becomes the trigger_commands counter.
class silent_host : public automation_host {
 public:
  void automation_command(const char*) override { commands++; }
  void automation_message(const char*) override {}
  void play_sound(const char*) override {}
  void speak(const char*) override {}
  // A second per line: the guard's loop and rate bounds are not what is measured here.
  long long now_ms() override { return clock += 1000; }
  long commands = 0;
  long long clock = 0;
};

// The ANSI text model over a store, as the main text's display uses it.
class model_output : public text_output {
 public:
  model_output() : model(store, scroll) {}
  void display_socket_data(const char* data, int length) override { model.display_socket_data(data, length); }
  void output_text(const char* text) override { model.output_text(text); }
  void set_colors(int a, int b) override { model.set_colors(a, b); }
  void reset_colors() override { model.reset_colors(); }
  // Both do nothing, so no scrolling or window work enters the measurement.
  void follow_end() override {}
  void refresh() override {}
  bool has_partial_line() const override { return model.has_partial_line(); }
  void flush_partial_line() override { model.flush_partial_line(); }
  void clear() { model.clear_display(); }

 private:
  // Declared before `model`, so store, hooks and scroll are already constructed when the
  // constructor hands store and scroll to the model by reference; moving these fields below
  // `model` would hand it unconstructed objects.
  text_store store;
  text_scroll_hooks hooks;
  text_scroll scroll{store, hooks};
  ansi_text_model model;
};

// The pushes alternate, so even indices hold the plain patterns and odd ones the regular
// expressions. No generated line contains "shouts", so the regular expressions never match as
// built. Indices 10, 20 and 30 are plain entries that get replaced, and 10 and 30 keep the "say
// never" command they were given.
automation_rules hundred_triggers() {
  automation_rules rules;
  for (int n = 0; n < 50; n++) {
    trigger_rule plain;
    plain.pattern = "nothing like this " + std::to_string(n);
    plain.commands = "say never";
    rules.triggers.push_back(plain);
    trigger_rule regex;
    regex.pattern = "/^(\\w+) shouts '(.*) " + std::to_string(n) + "'$/";
    regex.commands = "say $1";
    rules.triggers.push_back(regex);
  }
  // The few that match: a highlight, a command with a group, a gag.
  rules.triggers[10].pattern = "/^(\\w+) tells you '(.*)'$/";
  rules.triggers[10].highlight = "bright yellow";
  rules.triggers[20].pattern = "You are hungry.";
  rules.triggers[20].commands = "eat bread";
  rules.triggers[30].pattern = "arrives from the";
  rules.triggers[30].gag = true;
  return rules;
}

// Feeds 4 MiB (4 << 20) of text through triggered_text_output, which stands between the text and
// `display`. Passing false attaches empty rules, so the same path runs with nothing to match and
// gives the baseline. trigger_commands is a total over all iterations, not a count per pass.
void run_text(benchmark::State& state, bool with_triggers) {
  debug_level = 0;
  std::string text = coloured_game_text(4 << 20);
  silent_host host;
  player_automation automation(host);
  automation_rules rules = with_triggers ? hundred_triggers() : automation_rules();
  automation.attach(&rules);
  model_output display;
  triggered_text_output filtered(display, automation);
  for (auto _ : state) {
    // Reads of the socket's size.
    for (size_t at = 0; at < text.size(); at += 4096) {
      // The last slice takes whatever remains: a 10000-byte text would go as 4096, 4096 and 1808.
      int length = (int)std::min<size_t>(4096, text.size() - at);
      filtered.display_socket_data(text.data() + at, length);
    }
    // Clearing outside the timer keeps the store from growing across passes and keeps the clear
    // out of the figure.
    state.PauseTiming();
    display.clear();
    state.ResumeTiming();
  }
  state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)text.size());
  state.counters["trigger_commands"] = (double)host.commands;
}

void game_text_without_triggers(benchmark::State& state) { run_text(state, false); }
void game_text_through_100_triggers(benchmark::State& state) { run_text(state, true); }

// Each alias c0 to c8 expands to the next name followed by "$*", so "c0 orc" goes nine levels down
// to c9, whose expansion holds three ';'-separated commands. "other3" makes one of the 40
// unrelated aliases get used in the same line.
void command_through_50_aliases(benchmark::State& state) {
  automation_rules rules;
  // A chain: each alias uses the next, nine deep, beside 40 that are looked up but not used.
  for (int n = 0; n < 9; n++) rules.aliases.push_back({"c" + std::to_string(n), "c" + std::to_string(n + 1) + " $*", true});
  rules.aliases.push_back({"c9", "kill $1;get all from corpse;look", true});
  for (int n = 0; n < 40; n++) rules.aliases.push_back({"other" + std::to_string(n), "say " + std::to_string(n), true});
  alias_expander expander;
  expander.set_aliases(rules.aliases);
  size_t commands = 0;
  for (auto _ : state) {
    alias_expander::result result = expander.expand("c0 orc;look;other3");
    commands += result.commands.size();
    benchmark::DoNotOptimize(result);
  }
  // The average number of commands that one expansion of the input line produced.
  state.counters["commands_per_line"] = (double)commands / (double)state.iterations();
}

}  // namespace

BENCHMARK(game_text_without_triggers)->Unit(benchmark::kMillisecond);
BENCHMARK(game_text_through_100_triggers)->Unit(benchmark::kMillisecond);
BENCHMARK(command_through_50_aliases)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
