/*
 * Checks tag_router's matching rules and button_tag_number without a dispatcher. route() returns
 * whether any handler took a tag. Exact names come before prefixed and numbered rules. Every
 * handler registered for one exact name runs, in registration order, as does every ping answer
 * handler.
 */
#include "net/tag_router.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(tag_router, PrefixesAreTriedInRegistrationOrderAfterExactNames) {
  tag_router router;
  std::vector<std::string> seen;
  // Makes a handler that logs "who:name", so a test can see which rule took a tag.
  auto note = [&seen](const char* who) {
    return [&seen, who](const tag_data& t) { seen.push_back(std::string(who) + ":" + t.name); };
  };
  router.on_numbered("bf", note("fkey"));
  router.on_numbered("b", note("hint"));
  router.on_prefixed("vote", note("vote"));
  router.on("bclear", note("clear"));
  struct routed {
    const char* name;
    const char* expected;  // "" when nobody takes it
  };
  // "b00012x" is taken despite its leading zeros, while "bf0" is not. "Vote" shows that prefixes
  // are case-sensitive.
  const routed cases[] = {
      {"bf3", "fkey:bf3"}, {"b3", "hint:b3"},         {"bclear", "clear:bclear"}, {"bf0", ""},
      {"bfx", ""},         {"b", ""},                 {"votemenu2", "vote:votemenu2"}, {"vote", "vote:vote"},
      {"Vote", ""},        {"b00012x", "hint:b00012x"},
  };
  for (const routed& c : cases) {
    seen.clear();
    bool taken = router.route({c.name, "", 0});
    // An empty expected string means route returns false and no handler ran.
    EXPECT_EQ(taken, *c.expected != 0) << c.name;
    EXPECT_EQ(seen, *c.expected ? std::vector<std::string>{c.expected} : std::vector<std::string>{}) << c.name;
  }
}

TEST(tag_router, EveryOwnerOfANameRunsInOrderAndSeesThePayload) {
  tag_router router;
  std::string seen;
  router.on("ncombat", [&seen](const tag_data& t) { seen += std::string("a(") + t.data + ")"; });
  router.on("ncombat", [&seen](const tag_data& t) { seen += "b" + std::to_string(t.length); });
  // Two ping handlers, both of which must see the same sample.
  router.on_ping_answer([&seen](int ms) { seen += " ping " + std::to_string(ms); });
  router.on_ping_answer([&seen](int ms) { seen += " again " + std::to_string(ms); });
  EXPECT_TRUE(router.route({"ncombat", "xy", 2}));
  router.ping_answered(187);
  EXPECT_EQ(seen, "a(xy)b2 ping 187 again 187");
}

TEST(tag_router, ButtonTagNumbers) {
  // Reads the leading decimal digits and stops at the first other byte. No leading digit gives 0.
  EXPECT_EQ(button_tag_number("7x"), 7);
  EXPECT_EQ(button_tag_number("12"), 12);
  EXPECT_EQ(button_tag_number(""), 0);
  EXPECT_EQ(button_tag_number("x1"), 0);
  // A twenty-digit number is only required to come out above 12.
  EXPECT_GT(button_tag_number("99999999999999999999"), 12);
}

}  // namespace
