/*
 * Expands aliases by splitting a line into commands and replacing each command whose first word
 * names an alias with its filled-in expansion. The expansion's own commands are then expanded in
 * turn, so only commands that are not aliases end up in the result.
 */
#include "automation/alias_expander.h"

#include "automation/command_template.h"
#include "util/words.h"

namespace {

// The word runs up to the first separator, or is the whole text when there is none.
std::string first_word(const char* text) {
  const char* end = text;
  while (*end && !is_word_separator(*end)) end++;
  return std::string(text, (size_t)(end - text));
}

}  // namespace

void alias_expander::set_aliases(const std::vector<alias_rule>& aliases) {
  by_name.clear();
  // Disabled and unnamed aliases are left out; of two aliases with one name, the later expansion
  // wins.
  for (const alias_rule& alias : aliases)
    if (alias.enabled && !alias.name.empty()) by_name[alias.name] = alias.expansion;
}

bool alias_expander::is_alias(const char* command) const {
  if (by_name.empty()) return false;
  return by_name.count(first_word(command)) != 0;
}

alias_expander::result alias_expander::expand(const std::string& line) const {
  result out;
  std::vector<std::string> commands = split_commands(line);
  bool any = false;
  for (const std::string& command : commands) any = any || is_alias(command.c_str());
  if (!any) {
    out.commands.push_back(line);
    return out;
  }
  for (const std::string& command : commands) {
    // One failing command discards every command gathered so far, so nothing of a stopped
    // expansion is sent.
    if (!expand_command(command, 0, &out)) {
      out.commands.clear();
      return out;
    }
  }
  return out;
}

bool alias_expander::expand_command(const std::string& command, int depth, result* out) const {
  auto found = by_name.find(first_word(command.c_str()));
  if (found == by_name.end()) {
    // Only final commands count toward the limit: the 101st is refused, so a result holds at most
    // 100.
    if ((int)out->commands.size() >= max_commands) {
      out->error = "Alias stopped: it made more than " + std::to_string(max_commands) + " commands.";
      return false;
    }
    out->commands.push_back(command);
    return true;
  }
  // An alias that names itself goes down one level per call and stops at depth 10 with this error.
  if (depth >= max_depth) {
    out->error = "Alias '" + found->first + "' stopped: aliases nested more than " + std::to_string(max_depth) +
                 " deep (does it use itself?).";
    return false;
  }
  const char* arguments = next_arg(command.c_str());
  bool used = false;
  std::string text = fill_template(found->second, alias_arguments(arguments), &used);
  // An expansion without "$" references takes the arguments at its end: "k" for "kill".
  if (!used && arguments) text += std::string(" ") + alias_arguments(arguments).star;
  for (const std::string& part : split_commands(text))
    if (!expand_command(part, depth + 1, out)) return false;
  return true;
}
