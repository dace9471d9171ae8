#include "automation/alias_expander.h"

#include <gtest/gtest.h>

namespace {

struct alias_case {
  const char* typed;
  std::vector<std::string> sent;
};

class alias_expander_test : public ::testing::Test {
 protected:
  void SetUp() override {
    expander.set_aliases({
        {"k", "kill", true},
        {"gt", "say $1 and $2 and $*", true},
        {"two", "north;south", true},
        {"nest", "k $1;two", true},
        {"self", "self", true},
        {"ping", "pong", true},
        {"pong", "ping", true},
        {"off", "never", false},
        {"cash", "say $$5 for $1", true},
    });
  }
  alias_expander expander;
};

TEST_F(alias_expander_test, ExpandsArgumentsSeparatorsAndNesting) {
  const alias_case cases[] = {
      // No "$" in the expansion: the arguments follow it.
      {"k orc", {"kill orc"}},
      {"k", {"kill"}},
      {"gt a b c", {"say a and b and a b c"}},
      // Missing arguments are empty.
      {"gt a", {"say a and  and a"}},
      {"two", {"north", "south"}},
      {"nest rat", {"kill rat", "north", "south"}},
      // After the separator, and a plain command beside an alias.
      {"look;k orc", {"look", "kill orc"}},
      {"k orc ;  two", {"kill orc", "north", "south"}},
      // Only the first word counts, and only whole words.
      {"say k", {"say k"}},
      {"kk orc", {"kk orc"}},
      // A line without an alias is sent as typed, separators included.
      {"say a;b", {"say a;b"}},
      // A disabled alias is not used.
      {"off now", {"off now"}},
      {"cash bread", {"say $5 for bread"}},
  };
  for (const alias_case& c : cases) {
    alias_expander::result result = expander.expand(c.typed);
    EXPECT_TRUE(result.error.empty()) << c.typed << ": " << result.error;
    EXPECT_EQ(result.commands, c.sent) << c.typed;
  }
}

TEST_F(alias_expander_test, RecursionStopsWithAMessageAndSendsNothing) {
  for (const char* typed : {"self", "ping", "look;pong x"}) {
    alias_expander::result result = expander.expand(typed);
    EXPECT_TRUE(result.commands.empty()) << typed;
    EXPECT_NE(result.error.find("nested more than 10 deep"), std::string::npos) << result.error;
  }
}

TEST(alias_expander, TooManyCommandsIsStopped) {
  alias_expander expander;
  // Each level doubles: 2^7 = 128 commands at depth 7, under the depth bound.
  std::vector<alias_rule> aliases;
  for (int n = 0; n < 7; n++) aliases.push_back({"a" + std::to_string(n), "a" + std::to_string(n + 1) + ";a" + std::to_string(n + 1), true});
  expander.set_aliases(aliases);
  alias_expander::result result = expander.expand("a0");
  EXPECT_TRUE(result.commands.empty());
  EXPECT_NE(result.error.find("more than 100 commands"), std::string::npos) << result.error;
}

}  // namespace
