// "//reader": screen-reader mode's switches and the mute list from the command line, for a
// player who would rather type than walk a menu.
#include <algorithm>
#include <cstring>
#include <string>

#include "app/client_coordinator.h"
#include "config/vconfig.h"
#include "util/words.h"

namespace {

const char reader_usage[] =
    "Usage: //reader [on|off], //reader speech|unfocused|interrupt on|off, //reader mute TEXT, "
    "//reader unmute TEXT (TEXT found in a line, or /regular expression/).";

// 1 for "on", 0 for "off", -1 for anything else.
int switch_word(const char* word) {
  // A null word, which comes after the last one, is neither, so "//reader speech" with nothing
  // after it falls to the usage text.
  if (word && word_equal(word, "on")) return 1;
  if (word && word_equal(word, "off")) return 0;
  return -1;
}

std::string on_off(int value) { return value ? "on" : "off"; }

}  // namespace

void client_coordinator::reader_command(const char* arguments) {
  // next_arg gives null after the last word.
  const char* rest = next_arg(arguments);
  // From here rest is never null, so the tests of *rest below and the copy into the pattern need
  // no null check.
  if (!rest) rest = "";
  std::string answer;
  char_config* current = config.current_char_cfg();
  // With no arguments: a report of all four switches, then each muted pattern of the loaded
  // character on its own indented line.
  if (!*arguments) {
    answer = "Screen-reader mode " + on_off(config.get_screen_reader()) + ", speech " +
             on_off(config.get_reader_speech()) + ", while unfocused " + on_off(config.get_reader_unfocused()) +
             ", stopped when sending " + on_off(config.get_reader_interrupt()) + ".";
    if (current)
      for (const std::string& pattern : current->automation.muted) answer += "\n  muted: " + pattern;
  } else if (switch_word(arguments) >= 0 && !*rest) {
    // A lone on or off sets the mode; "//reader on now" has a rest and falls through to the usage
    // text.
    config.set_screen_reader(switch_word(arguments));
    answer = "Screen-reader mode " + on_off(config.get_screen_reader()) + ".";
  } else if ((word_equal(arguments, "speech") || word_equal(arguments, "unfocused") ||
              word_equal(arguments, "interrupt")) && switch_word(rest) >= 0) {
    int value = switch_word(rest);
    const char* what = "stopped when sending";
    if (word_equal(arguments, "speech")) {
      config.set_reader_speech(value);
      what = "speech";
    } else if (word_equal(arguments, "unfocused")) {
      config.set_reader_unfocused(value);
      what = "while unfocused";
    } else {
      config.set_reader_interrupt(value);
    }
    answer = std::string("Screen reader ") + what + " " + on_off(value) + ".";
  } else if ((word_equal(arguments, "mute") || word_equal(arguments, "unmute")) && *rest && current) {
    std::vector<std::string>& muted = current->automation.muted;
    // Trailing blanks and tabs are cut, so "mute tells you " and "mute tells you" name one entry.
    std::string pattern = rest;
    while (!pattern.empty() && (pattern.back() == ' ' || pattern.back() == '\t')) pattern.pop_back();
    bool adding = word_equal(arguments, "mute");
    // Patterns match by exact text. Muting one already listed adds no copy, but it still saves and
    // answers "Muted".
    auto found = std::find(muted.begin(), muted.end(), pattern);
    bool listed = found != muted.end();
    if (adding && !listed) muted.push_back(pattern);
    if (!adding && listed) muted.erase(found);
    if (!adding && !listed) {
      answer = "Not muted: " + pattern;
    } else {
      // The changed list is applied before it is saved; an unmute of an unlisted pattern changes
      // and saves nothing.
      apply_reader_settings();
      config.save_current_char_config();
      answer = (adding ? "Muted: " : "No longer muted: ") + pattern;
    }
  } else {
    answer = reader_usage;
  }
  // Ending the current line first keeps the answer off a partial server line.
  game.end_current_line();
  triggered_main.output_text(("\n" + answer + "\n").c_str());
}
