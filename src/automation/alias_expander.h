// Expands the player's aliases: a word at the start of a command, or after the command
// separator, becomes its expansion with the typed arguments; expansions may use other aliases
// down to a bounded depth.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "config/automation_rules.h"

class alias_expander {
 public:
  static constexpr int max_depth = 10;
  static constexpr int max_commands = 100;

  struct result {
    std::vector<std::string> commands;
    // Set when the expansion was stopped; commands then holds nothing.
    std::string error;
  };

  void set_aliases(const std::vector<alias_rule>& aliases);
  bool empty() const { return by_name.empty(); }
  bool is_alias(const char* command) const;

  // A line in which no command starts with an alias comes back whole and unchanged, separators
  // and all: the server sees what was typed.
  result expand(const std::string& line) const;

 private:
  bool expand_command(const std::string& command, int depth, result* out) const;

  std::unordered_map<std::string, std::string> by_name;
};
