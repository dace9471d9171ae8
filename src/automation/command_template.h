// The command text of aliases and triggers: "$1".."$9" (and "$0" for a trigger's whole
// match), "$*" for all of an alias's arguments, "$$" for a dollar sign; ';' separates
// commands.
#pragma once

#include <string>
#include <vector>

const char command_separator = ';';

struct template_values {
  // values[n] is "$n"; star is "$*".
  std::string values[10];
  std::string star;
};

// The template with its references replaced; *used_any tells whether it had one.
std::string fill_template(const std::string& text, const template_values& values, bool* used_any = nullptr);

// The commands between separators, leading blanks dropped, empty ones kept out.
std::vector<std::string> split_commands(const std::string& text);

// "$1".."$9" from the words of an alias's arguments, "$*" from the arguments as typed.
template_values alias_arguments(const char* arguments);
