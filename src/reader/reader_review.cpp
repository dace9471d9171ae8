/*
 * Builds the sentences the review keys speak, from the line feed, the status model's figures and
 * the exit bitmask.
 */
#include "reader/reader_review.h"

#include <cstdio>

#include "panels/status_display/status_display_model.h"
#include "reader/reader_line_feed.h"

std::string line_review_text(const reader_line_feed& feed, int back) {
  const std::string* line = feed.recent_line(back);
  if (!line) return "No such line.";
  // An empty line or one of only blanks is spoken as "Blank line."
  if (line->find_first_not_of(' ') == std::string::npos) return "Blank line.";
  return *line;
}

std::string status_figures_text(const status_display_model& status) {
  // A negative hp means the model has no hit points to report yet.
  if (status.hp < 0) return "No status yet.";
  // Six integers and the fixed wording fit well within 200 bytes; snprintf cuts anything longer.
  char text[200];
  snprintf(text, sizeof text, "Hit points %d of %d, mana %d of %d, movement %d of %d.", status.hp, status.hp_max,
           status.mana, status.mana_max, status.move, status.move_max);
  std::string spoken = text;
  if (status.enemy_percent < 0) return spoken + " No enemy.";
  spoken += " Enemy ";
  spoken += status.enemy_name.length() ? status.enemy_name.contents() : "unnamed";
  snprintf(text, sizeof text, ", %d percent.", status.enemy_percent);
  return spoken + text;
}

std::string exits_text(bool known, int exits) {
  if (!known) return "No exits known yet.";
  static const struct {
    int bit;
    const char* name;
  } directions[] = {{1, "north"},   {2, "northeast"},  {4, "east"},       {8, "southeast"}, {16, "south"},
                    {32, "southwest"}, {64, "west"}, {128, "northwest"}, {256, "up"},      {512, "down"}};
  std::string spoken;
  for (const auto& d : directions) {
    if (!(exits & d.bit)) continue;
    spoken += spoken.empty() ? "Exits: " : ", ";
    spoken += d.name;
  }
  // A known mask with none of these bits gives "No obvious exits."
  return spoken.empty() ? "No obvious exits." : spoken + ".";
}
