// The lines a player does not want announced, as patterns: "/regex/" or plain text found
// anywhere in the line (case matters), as the triggers read them.
#pragma once

#include <memory>
#include <string>
#include <vector>

class line_pattern;

class mute_list {
 public:
  mute_list();
  ~mute_list();
  // Compiles the patterns; each one that does not compile is left out and described in errors
  // ("/(/: missing closing parenthesis at offset 1").
  void set(const std::vector<std::string>& patterns, std::vector<std::string>* errors);
  bool muted(const std::string& line) const;
  bool empty() const { return patterns.empty(); }

 private:
  std::vector<std::unique_ptr<line_pattern>> patterns;
};

// The player's edited text (one pattern a line) as a list: blank lines and surrounding blanks
// go, at most `limit` patterns are kept.
std::vector<std::string> mute_patterns_from_text(const std::string& text, size_t limit = 200);
