/*
 * Handles the //-prefixed commands that edit the automation rules: run matches the first word and
 * hands the rest of the line to one handler. Handlers change the alias, trigger and timer lists of
 * automation.rules() in place, print a confirmation or usage line, and call done() after each
 * change. Triggers are keyed by their exact pattern text and made on first mention by trigger_for;
 * timers are addressed by their 1-based place in the list.
 */
#include "automation/automation_commands.h"

#include <cstdlib>

#include "automation/line_pattern.h"
#include "automation/stripped_line.h"
#include "util/words.h"

// Printed in order by //automation; the null entry ends the list.
const char* const automation_commands::help_lines[] = {
    "\n//alias NAME EXPANSION    - NAME typed first runs EXPANSION ($1..$9, $*; ';' joins)",
    "\n//unalias NAME            - remove an alias (//alias alone lists them)",
    "\n//trigger PATTERN => CMDS - a line with PATTERN (/regex/: groups $1..$9) sends CMDS",
    "\n//gag PATTERN             - hide lines with PATTERN",
    "\n//highlight PATTERN => COLOUR [line] - colour the match (or the whole line)",
    "\n//triggersound PATTERN => SOUND - play a soundpack sound on PATTERN",
    "\n//triggerspeak PATTERN    - speak lines with PATTERN (logged until speech exists)",
    "\n//triggerstop PATTERN     - no later trigger is tried after PATTERN matches",
    "\n//untrigger PATTERN       - remove everything on PATTERN (//trigger alone lists)",
    "\n//timer SECONDS => CMDS   - send CMDS every SECONDS while connected",
    "\n//untimer NUMBER|all      - remove a timer by its number in //timer's list",
    "\n//enable KIND WHICH       - switch on: alias NAME, trigger PATTERN or timer NUMBER",
    "\n//disable KIND WHICH      - switch off, kept for later",
    nullptr,
};

namespace {

// Strips spaces, tabs and newlines at both ends; text made only of those gives an empty string.
std::string trimmed(const std::string& text) {
  size_t first = text.find_first_not_of(" \t\n");
  if (first == std::string::npos) return std::string();
  size_t last = text.find_last_not_of(" \t\n");
  return text.substr(first, last - first + 1);
}

// Returns the text up to the first separator and sets rest from next_arg; callers take a null rest
// to mean no further words.
std::string first_word(const char* text, const char** rest) {
  const char* end = text;
  while (*end && !is_word_separator(*end)) end++;
  *rest = next_arg(text);
  return std::string(text, (size_t)(end - text));
}

// Filters for list_triggers: every rule, rules that gag, and rules that highlight.
bool always(const trigger_rule&) { return true; }
bool gags(const trigger_rule& rule) { return rule.gag; }
bool highlights(const trigger_rule& rule) { return !rule.highlight.empty(); }

// Example: pattern "hi" with commands "wave" and gag and stop set gives "hi => wave [gag] [stop]".
std::string describe(const trigger_rule& rule) {
  std::string text = rule.pattern;
  if (!rule.commands.empty()) text += " => " + rule.commands;
  if (rule.gag) text += " [gag]";
  if (!rule.highlight.empty()) text += " [" + rule.highlight + (rule.highlight_line ? " line]" : "]");
  if (!rule.sound.empty()) text += " [sound " + rule.sound + "]";
  if (rule.speak) text += " [speak]";
  if (rule.stop) text += " [stop]";
  if (!rule.enabled) text += " (disabled)";
  return text;
}

}  // namespace

bool automation_commands::split_arrow(const std::string& argument, std::string* left, std::string* right) {
  size_t from = 0;
  for (;;) {
    size_t arrow = argument.find("=>", from);
    if (arrow == std::string::npos) return false;
    // A left side that starts with "/" but is not yet a whole expression, as is_regex_text judges
    // it, makes the search move past this arrow. In "/a=>b/ => say hi", when "/a" is not accepted,
    // the first arrow stays inside the expression and the second one splits the text.
    std::string pattern = trimmed(argument.substr(0, arrow));
    // Inside an unfinished "/.../" the arrow belongs to the expression.
    if (pattern.empty() || pattern[0] != '/' || line_pattern::is_regex_text(pattern)) {
      *left = pattern;
      *right = trimmed(argument.substr(arrow + 2));
      return true;
    }
    from = arrow + 2;
  }
}

// True when the word is one of these commands, even if only usage was printed; false leaves the
// text to the caller.
bool automation_commands::run(const char* text) {
  const char* argument = next_arg(text);
  if (word_abbrev(text, "//automation", 5)) {
    say("\n\nAutomation Commands -------------------------------------");
    for (const char* const* line = help_lines; *line; line++) say(*line);
    say("\n");
  } else if (word_equal(text, "//alias")) {
    alias_command(argument);
  } else if (word_equal(text, "//unalias")) {
    unalias_command(argument);
  } else if (word_equal(text, "//trigger")) {
    trigger_command(argument);
  } else if (word_equal(text, "//gag")) {
    gag_command(argument);
  } else if (word_equal(text, "//highlight")) {
    highlight_command(argument);
  } else if (word_equal(text, "//triggersound")) {
    sound_command(argument);
  } else if (word_equal(text, "//triggerspeak")) {
    flag_command(argument, &trigger_rule::speak, "speaks");
  } else if (word_equal(text, "//triggerstop")) {
    flag_command(argument, &trigger_rule::stop, "stops the triggers after it");
  } else if (word_equal(text, "//untrigger")) {
    untrigger_command(argument);
  } else if (word_equal(text, "//timer")) {
    timer_command(argument);
  } else if (word_equal(text, "//untimer")) {
    untimer_command(argument);
  } else if (word_equal(text, "//enable")) {
    switch_command(argument, true);
  } else if (word_equal(text, "//disable")) {
    switch_command(argument, false);
  } else {
    return false;
  }
  return true;
}

void automation_commands::list_aliases() {
  const std::vector<alias_rule>& aliases = automation.rules().aliases;
  say("\nAliases:");
  if (aliases.empty()) say("\n  (none)");
  for (const alias_rule& alias : aliases)
    say("\n  " + alias.name + " = " + alias.expansion + (alias.enabled ? "" : " (disabled)"));
  say("\n");
}

void automation_commands::alias_command(const char* argument) {
  // No argument lists the aliases, a name alone shows that alias, and a name followed by text sets
  // it.
  if (!argument) {
    list_aliases();
    return;
  }
  const char* expansion = nullptr;
  std::string name = first_word(argument, &expansion);
  std::vector<alias_rule>& aliases = automation.rules().aliases;
  alias_rule* found = nullptr;
  // With duplicate names, the last match is the one shown or changed.
  for (alias_rule& alias : aliases)
    if (alias.name == name) found = &alias;
  if (!expansion) {
    say(found ? "\nAlias " + name + " = " + found->expansion + "\n" : "\nNo alias " + name + ".\n");
    return;
  }
  if (name.compare(0, 2, "//") == 0) {
    say("\nAn alias name may not begin with //.\n");
    return;
  }
  if (!found) {
    // The new alias starts enabled; found points into the vector, which does not grow again before
    // found is used.
    aliases.push_back(alias_rule{name, "", true});
    found = &aliases.back();
  }
  found->expansion = trimmed(expansion);
  say("\nAlias " + name + " = " + found->expansion + "\n");
  done();
}

void automation_commands::unalias_command(const char* argument) {
  if (!argument) {
    say("\nUsage: //unalias NAME\n");
    return;
  }
  const char* rest = nullptr;
  std::string name = first_word(argument, &rest);
  std::vector<alias_rule>& aliases = automation.rules().aliases;
  for (size_t n = 0; n < aliases.size(); n++) {
    if (aliases[n].name != name) continue;
    // Only the first alias with the name is removed.
    aliases.erase(aliases.begin() + (long)n);
    say("\nAlias " + name + " removed.\n");
    done();
    return;
  }
  say("\nNo alias " + name + ".\n");
}

trigger_rule* automation_commands::trigger_for(const std::string& pattern) {
  std::string error;
  line_pattern check;
  // The pattern is tried in a throwaway line_pattern first, so an unusable pattern makes no rule;
  // the returned pointer stays valid only until the triggers vector next grows.
  if (!check.set(pattern, &error)) {
    say("\nPattern " + pattern + " not usable: " + error + ".\n");
    return nullptr;
  }
  std::vector<trigger_rule>& triggers = automation.rules().triggers;
  for (trigger_rule& rule : triggers)
    if (rule.pattern == pattern) return &rule;
  trigger_rule rule;
  rule.pattern = pattern;
  // A new rule keeps every other field at its default until the caller sets one.
  triggers.push_back(rule);
  return &triggers.back();
}

void automation_commands::list_triggers(const char* title, bool (*wanted)(const trigger_rule&)) {
  say(std::string("\n") + title + ":");
  int shown = 0;
  for (const trigger_rule& rule : automation.rules().triggers) {
    if (!wanted(rule)) continue;
    say("\n  " + describe(rule));
    shown++;
  }
  if (!shown) say("\n  (none)");
  say("\n");
}

void automation_commands::trigger_command(const char* argument) {
  if (!argument) {
    list_triggers("Triggers", always);
    return;
  }
  std::string pattern, commands;
  if (!split_arrow(argument, &pattern, &commands) || pattern.empty() || commands.empty()) {
    say("\nUsage: //trigger PATTERN => COMMANDS\n");
    return;
  }
  trigger_rule* rule = trigger_for(pattern);
  if (!rule) return;
  rule->commands = commands;
  // Setting commands on an existing pattern replaces them and keeps the rule's other actions.
  say("\nTrigger " + describe(*rule) + "\n");
  done();
}

void automation_commands::gag_command(const char* argument) {
  if (!argument) {
    list_triggers("Gags", gags);
    return;
  }
  // The whole trimmed argument is the pattern, so "=>" has no special meaning here.
  trigger_rule* rule = trigger_for(trimmed(argument));
  if (!rule) return;
  rule->gag = true;
  say("\nTrigger " + describe(*rule) + "\n");
  done();
}

void automation_commands::highlight_command(const char* argument) {
  if (!argument) {
    list_triggers("Highlights", highlights);
    return;
  }
  std::string pattern, colour;
  if (!split_arrow(argument, &pattern, &colour) || pattern.empty() || colour.empty()) {
    say("\nUsage: //highlight PATTERN => COLOUR [line]\n");
    return;
  }
  bool whole_line = false;
  // A trailing " line" asks for the whole line: "red line" gives colour "red" with highlight_line
  // set.
  if (colour.size() > 5 && colour.compare(colour.size() - 5, 5, " line") == 0) {
    whole_line = true;
    colour = trimmed(colour.substr(0, colour.size() - 5));
  }
  // An empty code marks a colour name that colour_code does not know.
  if (colour_code(colour).empty()) {
    say("\nUnknown colour " + colour + "; the colours are " + colour_names() + ".\n");
    return;
  }
  trigger_rule* rule = trigger_for(pattern);
  if (!rule) return;
  rule->highlight = colour;
  rule->highlight_line = whole_line;
  say("\nTrigger " + describe(*rule) + "\n");
  done();
}

void automation_commands::sound_command(const char* argument) {
  std::string pattern, sound;
  // Unlike the other trigger commands, this one has no list form: no argument prints usage.
  if (!argument || !split_arrow(argument, &pattern, &sound) || pattern.empty() || sound.empty()) {
    say("\nUsage: //triggersound PATTERN => SOUND\n");
    return;
  }
  trigger_rule* rule = trigger_for(pattern);
  if (!rule) return;
  rule->sound = sound;
  say("\nTrigger " + describe(*rule) + "\n");
  done();
}

// flag is a pointer to a bool member, so one handler serves both speak and stop.
void automation_commands::flag_command(const char* argument, bool trigger_rule::*flag, const char* what) {
  if (!argument) {
    say(std::string("\nUsage: give the PATTERN whose trigger ") + what + ".\n");
    return;
  }
  trigger_rule* rule = trigger_for(trimmed(argument));
  if (!rule) return;
  // Toggles rather than sets: a second //triggerspeak on the same pattern switches speaking off
  // again.
  rule->*flag = !(rule->*flag);
  say("\nTrigger " + describe(*rule) + "\n");
  done();
}

void automation_commands::untrigger_command(const char* argument) {
  if (!argument) {
    say("\nUsage: //untrigger PATTERN\n");
    return;
  }
  // Matches the trimmed text exactly against the stored patterns and removes the first equal rule
  // with all its actions.
  std::string pattern = trimmed(argument);
  std::vector<trigger_rule>& triggers = automation.rules().triggers;
  for (size_t n = 0; n < triggers.size(); n++) {
    if (triggers[n].pattern != pattern) continue;
    triggers.erase(triggers.begin() + (long)n);
    say("\nTrigger " + pattern + " removed.\n");
    done();
    return;
  }
  say("\nNo trigger " + pattern + ".\n");
}

void automation_commands::list_timers() {
  const std::vector<timer_rule>& timers = automation.rules().timers;
  say("\nTimers:");
  if (timers.empty()) say("\n  (none)");
  // Numbered from 1, as //untimer and //enable timer expect.
  for (size_t n = 0; n < timers.size(); n++)
    say("\n  " + std::to_string(n + 1) + ": every " + std::to_string(timers[n].seconds) + " s => " +
        timers[n].commands + (timers[n].enabled ? "" : " (disabled)"));
  say("\n");
}

void automation_commands::timer_command(const char* argument) {
  if (!argument) {
    list_timers();
    return;
  }
  std::string seconds_text, commands;
  int seconds = 0;
  if (!split_arrow(argument, &seconds_text, &commands) || commands.empty() ||
      !parse_int(seconds_text.c_str(), &seconds) || seconds < automation_timers::shortest_seconds) {
    say("\nUsage: //timer SECONDS => COMMANDS (SECONDS a whole number from 1)\n");
    return;
  }
  // The new timer starts enabled, and its number is the list's new size.
  automation.rules().timers.push_back(timer_rule{seconds, commands, true});
  say("\nTimer " + std::to_string(automation.rules().timers.size()) + ": every " + std::to_string(seconds) +
      " s => " + commands + "\n");
  done();
}

void automation_commands::untimer_command(const char* argument) {
  std::vector<timer_rule>& timers = automation.rules().timers;
  // "all" is checked first, so it is never read as a number.
  if (argument && word_equal(argument, "all")) {
    timers.clear();
    say("\nAll timers removed.\n");
    done();
    return;
  }
  int number = 0;
  if (!argument || !parse_int(argument, &number) || number < 1 || (size_t)number > timers.size()) {
    say("\nUsage: //untimer NUMBER (from //timer's list) or //untimer all\n");
    return;
  }
  // Later timers move down: removing 2 of 3 makes the old 3 number 2.
  timers.erase(timers.begin() + (number - 1));
  say("\nTimer " + std::to_string(number) + " removed.\n");
  done();
}

void automation_commands::switch_command(const char* argument, bool on) {
  const char* what = on ? "enabled" : "disabled";
  const char* rest = nullptr;
  std::string kind = argument ? first_word(argument, &rest) : std::string();
  // A missing argument, or a kind with nothing after it, gives usage.
  if (!rest) {
    say(std::string("\nUsage: //") + (on ? "enable" : "disable") + " alias NAME | trigger PATTERN | timer NUMBER\n");
    return;
  }
  std::string target = trimmed(rest);
  automation_rules& rules = automation.rules();
  // Alias and trigger take the first exact match of the trimmed target; timer takes a number from
  // 1 to the timer count.
  if (kind == "alias") {
    for (alias_rule& alias : rules.aliases) {
      if (alias.name != target) continue;
      alias.enabled = on;
      say("\nAlias " + target + " " + what + ".\n");
      done();
      return;
    }
  } else if (kind == "trigger") {
    for (trigger_rule& rule : rules.triggers) {
      if (rule.pattern != target) continue;
      rule.enabled = on;
      say("\nTrigger " + target + " " + what + ".\n");
      done();
      return;
    }
  } else if (kind == "timer") {
    int number = 0;
    if (parse_int(target.c_str(), &number) && number >= 1 && (size_t)number <= rules.timers.size()) {
      rules.timers[(size_t)number - 1].enabled = on;
      say("\nTimer " + target + " " + what + ".\n");
      done();
      return;
    }
  }
  // Also reached for an unknown kind, or for a name, pattern or number that matches nothing.
  say("\nNo " + kind + " " + target + ".\n");
}
