/*
 * Compiles the player's trigger list and runs it over each line. set_triggers keeps its own copy
 * of the rules, and each compiled entry points into that copy. It also records in wanted_bigrams
 * the first two bytes of every plain pattern. process strips the colour codes, marks which of
 * those byte pairs occur in the line, tries the remaining triggers in list order, and collects
 * gag, commands, sounds, speech and messages. Highlights are collected as spans on the plain text,
 * and write_highlights writes them back into the raw bytes, using the carried colour state to
 * restore the line's colour after each span.
 */
#include "automation/trigger_engine.h"

#include <algorithm>

#include "automation/command_template.h"
#include "util/debug_log.h"

void trigger_engine::set_triggers(const std::vector<trigger_rule>& given, std::vector<std::string>* errors,
                                  unsigned match_limit) {
  // Cleared before `rules` is reassigned because each entry holds a pointer into it; zeroing
  // wanted_bigrams stops pairs of patterns that were dropped from still counting.
  triggers.clear();
  std::fill(wanted_bigrams.begin(), wanted_bigrams.end(), 0);
  rules = given;
  triggers.reserve(rules.size());
  for (size_t n = 0; n < rules.size(); n++) {
    const trigger_rule& rule = rules[n];
    if (!rule.enabled) continue;
    compiled entry;
    // The position in the given list, disabled rules included, so it names the same rule the
    // caller passed in.
    entry.index = (int)n;
    entry.rule = &rule;
    std::string error;
    if (!entry.pattern.set(rule.pattern, &error, match_limit)) {
      if (errors) errors->push_back("Trigger " + rule.pattern + " not used: " + error + ".");
      continue;
    }
    // An unknown colour name gives an empty code, and the trigger then matches without colouring
    // anything.
    if (!rule.highlight.empty()) entry.highlight_code = colour_code(rule.highlight);
    if (!entry.pattern.is_regex() && rule.pattern.size() >= 2) {
      // For the pattern "You": 'Y' is 89 and 'o' is 111, so 89 * 256 + 111 = 22895. Regexes and
      // one-byte patterns keep -1 and are always tried.
      entry.bigram = ((unsigned char)rule.pattern[0] << 8) | (unsigned char)rule.pattern[1];
      wanted_bigrams[(size_t)entry.bigram] = 1;
    }
    triggers.push_back(std::move(entry));
  }
}

// Every field of the outcome is reset here, because the caller may hand in the same object for
// each line.
void trigger_engine::process(const char* raw, int length, trigger_outcome* out) {
  out->gag = false;
  out->commands.clear();
  out->sounds.clear();
  out->speech.clear();
  out->messages.clear();
  // The state before this line's own codes, which write_highlights needs to restore colour after a
  // span; after feed, carried holds the state at the end of the line.
  carried_before = carried.sequences();
  // Fed even when there are no triggers, so the colour state is current once triggers are set.
  carried.feed(raw, length);
  if (triggers.empty()) {
    out->line.assign(raw, (size_t)length);
    return;
  }
  stripped.set(raw, length);
  const std::string& text = stripped.text();
  // Only the entries the previous line set are cleared, not all 65536.
  for (int bigram : touched) present[(size_t)bigram] = 0;
  touched.clear();
  // Each adjacent pair of the plain text: "hit" gives "hi" and "it". An empty or one-byte line
  // gives none, so every trigger with a bigram is skipped.
  for (size_t n = 0; n + 1 < text.size(); n++) {
    int bigram = ((unsigned char)text[n] << 8) | (unsigned char)text[n + 1];
    if (wanted_bigrams[(size_t)bigram] && !present[(size_t)bigram]) {
      present[(size_t)bigram] = 1;
      touched.push_back(bigram);
    }
  }
  spans.clear();
  const std::string* line_code = nullptr;
  pattern_match found;
  for (compiled& trigger : triggers) {
    if (trigger.bigram >= 0 && !present[(size_t)trigger.bigram]) continue;
    line_pattern::outcome result = trigger.pattern.find(text.data(), (int)text.size(), &found);
    // The limit is reported once per trigger until the next set_triggers, and the trigger does
    // nothing on that line.
    if (result == line_pattern::outcome::limit) {
      if (!trigger.limit_reported) {
        trigger.limit_reported = true;
        out->messages.push_back("Trigger " + trigger.rule->pattern +
                                " gave up on a line: the pattern took too long (it stops at the match limit).");
        if (debug_level > 1) debug_log("Warning in trigger_engine::process(), match limit hit by trigger %d.\n", trigger.index);
      }
      continue;
    }
    if (result != line_pattern::outcome::match) continue;
    const trigger_rule& rule = *trigger.rule;
    if (rule.gag) out->gag = true;
    if (!trigger.highlight_code.empty()) {
      if (rule.highlight_line) {
        // The first matching trigger with a whole-line highlight sets the line's colour; later
        // ones do not change it.
        if (!line_code) line_code = &trigger.highlight_code;
      } else if (found.end > found.start) {
        spans.push_back({found.start, found.end, &trigger.highlight_code});
      }
    }
    if (!rule.commands.empty()) {
      template_values values;
      for (int n = 0; n < regex_pattern::max_groups; n++) values.values[n] = found.groups[n];
      values.star = found.groups[0];
      out->commands.push_back({trigger.index, split_commands(fill_template(rule.commands, values))});
    }
    if (!rule.sound.empty()) out->sounds.push_back(rule.sound);
    if (rule.speak) out->speech.push_back(text);
    // The actions of this trigger and of the earlier ones are kept; only the later triggers are
    // skipped.
    if (rule.stop) break;
  }
  if (out->gag) {
    // Nothing of the line is shown, but its colour changes still count for the lines after it.
    out->line = stripped.resets_before(length) ? "\x1b[0m" : "";
    out->line += stripped.colours_before(length);
    return;
  }
  // Commands or sounds alone leave the raw bytes unchanged.
  if (spans.empty() && !line_code) {
    out->line.assign(raw, (size_t)length);
    return;
  }
  out->line.clear();
  write_highlights(raw, length, spans, line_code, &out->line);
}

// Spans are sorted by start, and any span starting inside the previous kept span is dropped.
void trigger_engine::write_highlights(const char* raw, int length, std::vector<span>& spans,
                                      const std::string* line_code, std::string* out) const {
  std::sort(spans.begin(), spans.end(), [](const span& a, const span& b) { return a.start < b.start; });
  const std::string& text = stripped.text();
  // A whole-line colour replaces the line's own colours: the plain text is written in it.
  if (line_code) {
    *out += *line_code;
    int written = 0;
    int previous_end = -1;
    for (const span& s : spans) {
      if (s.start < previous_end) continue;
      out->append(text, (size_t)written, (size_t)(s.start - written));
      *out += *s.code;
      out->append(text, (size_t)s.start, (size_t)(s.end - s.start));
      *out += "\x1b[0m" + *line_code;
      written = s.end;
      previous_end = s.end;
    }
    out->append(text, (size_t)written, std::string::npos);
    // After the line the stream is in the colour its own codes left.
    *out += "\x1b[0m" + carried.sequences();
    return;
  }
  int written = 0;
  int previous_end = -1;
  for (const span& s : spans) {
    if (s.start < previous_end) continue;  // overlapping highlights: the earlier one wins
    // If the line begins with a five-byte colour sequence and then "hit", plain 0..3 maps to raw
    // 5..8. An end equal to the text size maps to the raw length.
    int raw_start = stripped.raw_offset(s.start);
    int raw_end = stripped.raw_offset(s.end);
    out->append(raw + written, (size_t)(raw_start - written));
    *out += *s.code;
    out->append(raw + raw_start, (size_t)(raw_end - raw_start));
    // Back to the colour the line has at that point: what came in, then its own codes.
    *out += "\x1b[0m";
    // After a reset in the line, the colour carried in from earlier lines no longer applies, so it
    // is not written again.
    if (!stripped.resets_before(raw_end)) *out += carried_before;
    *out += stripped.colours_before(raw_end);
    written = raw_end;
    previous_end = s.end;
  }
  out->append(raw + written, (size_t)(length - written));
}
