// Runs the player's triggers over each received line (and each prompt): matched on the text
// without colour codes, in list order; collects what the matching triggers ask for and writes
// their highlights back into the raw line.
#pragma once

#include <string>
#include <vector>

#include "automation/line_pattern.h"
#include "automation/stripped_line.h"
#include "config/automation_rules.h"

struct trigger_outcome {
  bool gag = false;
  // The raw line to show (highlights written in); equal to the input when nothing coloured it.
  // For a gag, only the line's colour codes (so later lines keep the colour it left).
  std::string line;
  struct fired {
    // Index in the rule list, for the loop guard.
    int trigger;
    std::vector<std::string> commands;
  };
  std::vector<fired> commands;
  std::vector<std::string> sounds;
  std::vector<std::string> speech;
  // Messages for the player (a pattern stopped by the match limit).
  std::vector<std::string> messages;
};

class trigger_engine {
 public:
  // Compiles the enabled triggers; a pattern that does not compile is left out and its message
  // ("Trigger /(/ not used: missing closing parenthesis at offset 1") added to *errors.
  void set_triggers(const std::vector<trigger_rule>& rules, std::vector<std::string>* errors,
                    unsigned match_limit = regex_pattern::default_match_limit);
  bool empty() const { return triggers.empty(); }

  // raw: one line without its newline, ANSI codes included.
  void process(const char* raw, int length, trigger_outcome* out);

 private:
  struct compiled {
    int index;
    const trigger_rule* rule;
    line_pattern pattern;
    std::string highlight_code;
    bool limit_reported = false;
    // Plain patterns of two bytes or more: their first two bytes, looked up in `present`.
    int bigram = -1;
  };
  struct span {
    int start;
    int end;
    const std::string* code;
  };
  void write_highlights(const char* raw, int length, std::vector<span>& spans, const std::string* line_code,
                        std::string* out) const;

  std::vector<trigger_rule> rules;
  std::vector<compiled> triggers;
  stripped_line stripped;
  std::vector<span> spans;
  // The colour the stream is in when a line starts.
  colour_state carried;
  std::string carried_before;
  // Which byte pairs begin some plain pattern, and which of those the current line holds: one
  // pass over the line rules out most plain patterns at once.
  std::vector<unsigned char> wanted_bigrams = std::vector<unsigned char>(65536);
  std::vector<unsigned char> present = std::vector<unsigned char>(65536);
  std::vector<int> touched;
};
