/*
 * Tests setup_vote_menu, which stores a server's "name, line break, address" text into a VConfig
 * vote menu slot chosen by a one-based index text, and build_vote_menu, which turns the filled
 * slots into menu items. A bad index, or an entry without an address line, is logged as a warning
 * and stores nothing. Storing slot 1 empties all the others, and names and addresses longer than
 * 5999 characters are cut to 5999.
 */
#include "app/vote_menu.h"

#include <gtest/gtest.h>

#include <string>

#include "config/vconfig.h"
#include "support/log_capture.h"

namespace {

TEST(vote_menu, BadIndexesAreLoggedAndIgnored) {
  VConfig config{std::string()};
  // Each suffix is rejected with a warning: 0 and 17 lie outside the slots 1 to 16 that are
  // accepted below, and so do empty text, a non-digit, a negative number and a number beyond int
  // range.
  for (const char* suffix : {"0", "17", "", "x", "-1", "99999999999"}) {
    log_capture log;
    setup_vote_menu(config, suffix, "Site\nhttp://example.test/");
    EXPECT_TRUE(log.contains("Warning in setup_vote_menu() - got bad index")) << suffix;
  }
  // Since no bad index reached a slot, every name is still empty.
  for (int i = 0; i < VConfig::vote_menu_entries; i++) EXPECT_STREQ(config.get_vote_menu_name(i), "");
}

TEST(vote_menu, EntriesAndSlotOneEmptiesTheRest) {
  VConfig config{std::string()};
  // Only the first word of the address line is kept, after any leading spaces, as the second entry
  // shows. The trailing words and any further lines are dropped.
  setup_vote_menu(config, "3", "Third\nhttp://three.test/ trailing words\nmore");
  setup_vote_menu(config, "16", "Last\n  http://last.test/");
  EXPECT_STREQ(config.get_vote_menu_name(2), "Third");
  EXPECT_STREQ(config.get_vote_menu_url(2), "http://three.test/");
  EXPECT_STREQ(config.get_vote_menu_url(15), "http://last.test/");
  // Slot "1" starts a fresh menu, so slots 3 and 16, which were set above, come back empty.
  setup_vote_menu(config, "1", "First\nhttp://one.test/");
  EXPECT_STREQ(config.get_vote_menu_name(0), "First");
  EXPECT_STREQ(config.get_vote_menu_name(2), "");
  EXPECT_STREQ(config.get_vote_menu_name(15), "");
}

TEST(vote_menu, EntryWithoutAddressLineIsNotStored) {
  VConfig config{std::string()};
  // Three cases count as a missing address: no second line, an empty second line, and no text at
  // all.
  for (const char* data : {"Name only", "Name only\n", ""}) {
    log_capture log;
    setup_vote_menu(config, "2", data);
    EXPECT_TRUE(log.contains("Warning in setup_vote_menu() - missing url line from server.\n"));
    EXPECT_STREQ(config.get_vote_menu_name(1), "");
  }
}

TEST(vote_menu, LongTextsAreCut) {
  VConfig config{std::string()};
  // Both texts are 8000 characters long, and each comes back cut to 5999.
  std::string data = std::string(8000, 'n') + "\n" + std::string(8000, 'u');
  setup_vote_menu(config, "4", data.c_str());
  EXPECT_EQ(std::string(config.get_vote_menu_name(3)).size(), 5999u);
  EXPECT_EQ(std::string(config.get_vote_menu_url(3)).size(), 5999u);
}

// The layout is "Vote For All" (6109), a separator, one item per filled slot, a separator, then
// the reminder check item (6110). A slot item's id is 6092 plus its one-based slot number, so slot
// 2 gives 6094 and slot 5 gives 6097.
TEST(vote_menu, MenuItems) {
  VConfig config{std::string()};
  EXPECT_TRUE(build_vote_menu(config).empty());
  setup_vote_menu(config, "2", "Two\nhttp://two.test/");
  setup_vote_menu(config, "5", "Five\nhttp://five.test/");
  config.set_voting_reminders(1);
  std::vector<menu_item> items = build_vote_menu(config);
  ASSERT_EQ(items.size(), 6u);
  EXPECT_EQ(items[0].id, 6109);
  EXPECT_EQ(items[0].label, "Vote For All");
  EXPECT_EQ(items[1].kind, menu_item::separator);
  EXPECT_EQ(items[2].id, 6094);
  EXPECT_EQ(items[2].label, "Two");
  EXPECT_EQ(items[3].id, 6097);
  EXPECT_EQ(items[4].kind, menu_item::separator);
  EXPECT_EQ(items[5].kind, menu_item::check);
  EXPECT_EQ(items[5].id, 6110);
  EXPECT_EQ(items[5].label, "Enable Voting Reminders");
  EXPECT_TRUE(items[5].checked);
  config.set_voting_reminders(0);
  EXPECT_FALSE(build_vote_menu(config)[5].checked);
}

}  // namespace
