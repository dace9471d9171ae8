// Reading the "group" tag's member lines.
#include "panels/group_display/group_members.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "support/log_capture.h"

namespace {

const char* const bad_value = "quor_group_display::parse_update_line() - bad value at offset ";

struct saved_debug_level {
  saved_debug_level(int level) : old(debug_level) { debug_level = level; }
  ~saved_debug_level() { debug_level = old; }
  int old;
};

std::vector<group_member_status> parse(const std::string& payload, bool* shown = nullptr) {
  std::vector<group_member_status> members;
  bool result = parse_group_payload(payload.data(), (int)payload.size(), &members);
  if (shown) *shown = result;
  return members;
}

TEST(group_members, OneLine) {
  saved_debug_level level(2);
  struct line_case {
    const char* line;
    bool accepted;
    int numbers[6];
    group_member_kind kind;
    const char* name;
    // The offset the log names, -1 for no log line.
    int bad_offset;
  };
  using k = group_member_kind;
  const line_case cases[] = {
      {"10 20 30 40 50 60 Gandalf", true, {10, 20, 30, 40, 50, 60}, k::full, "Gandalf", -1},
      // A dot, the name and a dot: a follower; a minus sign: a follower after the separator.
      {"1 2 3 4 5 6 .Fido.", true, {1, 2, 3, 4, 5, 6}, k::follower, "Fido", -1},
      {"1 2 3 4 5 6 -Rex", true, {1, 2, 3, 4, 5, 6}, k::separated_follower, "Rex", -1},
      {"1 2 3 4 5 6 -Rex-", true, {1, 2, 3, 4, 5, 6}, k::separated_follower, "Rex", -1},
      // Only the last character goes, and only after a leading mark; marks inside stay.
      {"1 2 3 4 5 6 .Mr. Fido..", true, {1, 2, 3, 4, 5, 6}, k::follower, "Mr. Fido.", -1},
      {"1 2 3 4 5 6 Sir Bob.", true, {1, 2, 3, 4, 5, 6}, k::full, "Sir Bob.", -1},
      {"1 2 3 4 5 6 .", true, {1, 2, 3, 4, 5, 6}, k::follower, "", -1},
      {"1 2 3 4 5 6 .Fido.\r", true, {1, 2, 3, 4, 5, 6}, k::follower, "Fido", -1},
      // Blanks are spaces and tabs, any number of them; the name keeps its inner blanks.
      {"  1\t2  3 4 5 6 \t Old  Tom", true, {1, 2, 3, 4, 5, 6}, k::full, "Old  Tom", -1},
      // The C conversion: a sign, digits, the rest of the word ignored, clamped to int.
      {"+5 -5 + 12abc 0 7 A", true, {5, -5, 0, 12, 0, 7}, k::full, "A", -1},
      {"99999999999 -99999999999 2147483648 -2147483649 0 0 Huge", true,
       {INT_MAX, INT_MIN, INT_MAX, INT_MIN, 0, 0}, k::full, "Huge", -1},
      {"000000000000000000000000042 1 1 1 1 1 Zeros", true, {42, 1, 1, 1, 1, 1}, k::full, "Zeros", -1},
      // Bad numbers refuse the line and name their offset.
      {"x 2 3 4 5 6 A", false, {}, k::full, "", 0},
      {"1 2 three 4 5 6 A", false, {}, k::full, "", 2},
      {"1 2 3 4 5 - 6 A", false, {}, k::full, "", 5},
      {"1 2 3 4 5 -x A", false, {}, k::full, "", 5},
      {"1 2 3 4", false, {}, k::full, "", 4},
      {"", false, {}, k::full, "", 0},
  };
  for (const line_case& c : cases) {
    log_capture log;
    group_member_status member;
    bool accepted = parse_group_line(c.line, c.line + strlen(c.line), &member);
    EXPECT_EQ(accepted, c.accepted) << c.line;
    if (c.bad_offset >= 0)
      EXPECT_EQ(log.text(), bad_value + std::to_string(c.bad_offset) + ".\n") << c.line;
    else
      EXPECT_EQ(log.text(), "") << c.line;
    if (!accepted) continue;
    const int got[6] = {member.hp, member.hp_max, member.mana, member.mana_max, member.move, member.move_max};
    for (int i = 0; i < 6; i++) EXPECT_EQ(got[i], c.numbers[i]) << c.line << " number " << i;
    EXPECT_EQ(member.kind, c.kind) << c.line;
    EXPECT_EQ(member.name, c.name) << c.line;
  }
}

TEST(group_members, LineEndingAfterItsNumbersIsRefused) {
  saved_debug_level level(2);
  for (const char* line : {"1 2 3 4 5 6", "1 2 3 4 5 6 ", "1 2 3 4 5 6\t\r"}) {
    log_capture log;
    group_member_status member;
    EXPECT_FALSE(parse_group_line(line, line + strlen(line), &member)) << line;
    EXPECT_TRUE(log.contains("quor_group_display::parse_update_line() - no name after the numbers.\n")) << line;
  }
}

TEST(group_members, LogOnlyAboveLevelOne) {
  saved_debug_level level(1);
  log_capture log;
  bool shown = true;
  parse("1 2 x 4 5 6 A", &shown);
  EXPECT_FALSE(shown);
  EXPECT_EQ(log.text(), "");
}

TEST(group_members, Payloads) {
  saved_debug_level level(2);
  struct payload_case {
    std::string payload;
    bool shown;
    std::vector<std::string> names;
    bool logs;
  };
  const payload_case cases[] = {
      // Empty: refused without a message.
      {"", false, {}, false},
      {"1 1 1 1 1 1 A\n2 2 2 2 2 2 .B.\n3 3 3 3 3 3 -C", true, {"A", "B", "C"}, false},
      // A final newline ends the payload; it is not an empty member line.
      {"1 1 1 1 1 1 A\n", true, {"A"}, false},
      // A refused first line hides; a refused later line cuts the list there.
      {"1 1 x 1 1 1 A\n2 2 2 2 2 2 B", false, {}, true},
      {"1 1 1 1 1 1 A\n2 2 two 2 2 2 B\n3 3 3 3 3 3 C", true, {"A"}, true},
      {"1 1 1 1 1 1 A\n\n3 3 3 3 3 3 C", true, {"A"}, true},
      {"\n1 1 1 1 1 1 A", false, {}, true},
      // A line may not run on into the next one for its name.
      {"1 1 1 1 1 1\nB", false, {}, true},
  };
  for (const payload_case& c : cases) {
    log_capture log;
    bool shown = !c.shown;
    std::vector<group_member_status> members = parse(c.payload, &shown);
    EXPECT_EQ(shown, c.shown) << c.payload;
    std::vector<std::string> names;
    for (const group_member_status& m : members) names.push_back(m.name);
    EXPECT_EQ(names, c.names) << c.payload;
    EXPECT_EQ(log.text() != "", c.logs) << c.payload << ": " << log.text();
  }
}

TEST(group_members, NewPayloadReplacesTheOldList) {
  std::vector<group_member_status> members;
  std::string first = "1 1 1 1 1 1 A\n2 2 2 2 2 2 B";
  ASSERT_TRUE(parse_group_payload(first.data(), (int)first.size(), &members));
  ASSERT_EQ(members.size(), 2u);
  std::string refused = "x";
  EXPECT_FALSE(parse_group_payload(refused.data(), (int)refused.size(), &members));
  EXPECT_TRUE(members.empty());
}

TEST(group_members, LengthBoundsTheRead) {
  // The bytes after `length` are not part of the payload, whatever they are.
  const char data[] = "1 1 1 1 1 1 Ann7 7 7 7 7 7 Bob";
  std::vector<group_member_status> members;
  ASSERT_TRUE(parse_group_payload(data, 15, &members));
  ASSERT_EQ(members.size(), 1u);
  EXPECT_EQ(members[0].name, "Ann");
  // A number cut by the length ends there.
  const char cut[] = "1 1 1 1 1 123 N";
  group_member_status member;
  EXPECT_FALSE(parse_group_line(cut, cut + 12, &member));
  EXPECT_EQ(member.move_max, 12);
}

TEST(group_members, HostilePayloads) {
  saved_debug_level level(2);
  // A name of 6000 bytes is cut to what a text buffer holds.
  std::string long_name(6000, 'n');
  std::vector<group_member_status> members = parse("1 1 1 1 1 1 ." + long_name + ".");
  ASSERT_EQ(members.size(), 1u);
  EXPECT_EQ(members[0].name.size(), (size_t)group_name_capacity);
  // Ten thousand members are all read, in order.
  std::string many;
  for (int i = 0; i < 10000; i++) many += std::to_string(i) + " 9 9 9 9 9 M" + std::to_string(i) + "\n";
  members = parse(many);
  ASSERT_EQ(members.size(), 10000u);
  EXPECT_EQ(members[9999].hp, 9999);
  EXPECT_EQ(members[9999].name, "M9999");
  // Bytes outside the printable range stay in the name (the drawing skips them).
  members = parse(std::string("1 1 1 1 1 1 \x01\xff\x7f", 15));
  ASSERT_EQ(members.size(), 1u);
  EXPECT_EQ(members[0].name, "\x01\xff\x7f");
}

}  // namespace
