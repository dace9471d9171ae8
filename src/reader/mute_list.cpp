/*
 * Keeps the player's mute patterns compiled as line_pattern objects and turns the edited text into
 * the list of pattern strings.
 */
#include "reader/mute_list.h"

#include "automation/line_pattern.h"

mute_list::mute_list() = default;
mute_list::~mute_list() = default;

void mute_list::set(const std::vector<std::string>& texts, std::vector<std::string>* errors) {
  // Each call replaces the whole list; errors is only appended to, so entries the caller already
  // held stay.
  patterns.clear();
  for (const std::string& text : texts) {
    auto pattern = std::make_unique<line_pattern>();
    std::string error;
    if (pattern->set(text, &error)) {
      patterns.push_back(std::move(pattern));
    } else if (errors) {
      errors->push_back(text + ": " + error);
    }
  }
}

bool mute_list::muted(const std::string& line) const {
  pattern_match found;
  for (const auto& pattern : patterns)
    if (pattern->find(line.data(), (int)line.size(), &found) == line_pattern::outcome::match) return true;
  return false;
}

std::vector<std::string> mute_patterns_from_text(const std::string& text, size_t limit) {
  std::vector<std::string> patterns;
  size_t at = 0;
  // at may reach the text's size so a last line without a newline is read; "a\n b \n\n" gives "a"
  // and "b", and blank lines do not count against limit.
  while (at <= text.size() && patterns.size() < limit) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    size_t first = at, last = end;
    while (first < last && (text[first] == ' ' || text[first] == '\t' || text[first] == '\r')) first++;
    while (last > first && (text[last - 1] == ' ' || text[last - 1] == '\t' || text[last - 1] == '\r')) last--;
    if (last > first) patterns.push_back(text.substr(first, last - first));
    at = end + 1;
  }
  return patterns;
}
