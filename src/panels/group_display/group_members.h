// The members of the character's group, as the server lists them in the "group" tag: one line
// per member, six numbers (hp, hp max, mana, mana max, move, move max) and the name part.
#pragma once

#include <string>
#include <vector>

enum class group_member_kind {
  // A full row with three bars.
  full = 0,
  // A follower: a short row with two bars (name part begins with ".").
  follower = 1,
  // A follower listed after a separator line (name part begins with "-").
  separated_follower = 2,
};

struct group_member_status {
  int hp = 0;
  int hp_max = 0;
  int mana = 0;
  int mana_max = 0;
  int move = 0;
  int move_max = 0;
  group_member_kind kind = group_member_kind::full;
  // One line, at most name_capacity bytes (the rest is dropped, as a text buffer does).
  std::string name;

  bool short_row() const { return kind != group_member_kind::full; }
};

enum { group_name_capacity = 5999 };

// Reads one member line, [line, end) without its "\n". False (with the log line) when a number
// is bad or the name part is missing.
bool parse_group_line(const char* line, const char* end, group_member_status* member);

// Replaces `members` with the payload's members, in order. False when the payload is empty or its
// first line is refused (the display then hides); a refused later line ends the list there.
bool parse_group_payload(const char* data, int length, std::vector<group_member_status>* members);
