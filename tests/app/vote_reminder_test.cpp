/*
 * Tests check_vote_reminder, which decides whether to show the voting reminder. It reads the
 * reminder switch and the stored times from VConfig, and the player's state from a
 * vote_reminder_facts snapshot. Each case starts from a player for whom every condition is met
 * with room to spare, then moves one value to just inside or just outside its limit, so each
 * threshold is pinned from both sides. A shown reminder writes the current time as the last
 * reminder time, and the hourly test depends on that. The same file also checks the reminder's
 * output, the on/off switch and the calls that open the vote addresses.
 */
#include "app/vote_reminder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_test_support.h"
#include "app/vote_menu.h"
#include "config/vconfig.h"

namespace {

// A fixed "now" makes every stored time an exact offset. VConfig keeps these times as int, which
// is why set_up and the expectations cast them.
const time_t now = 2000000000;
const time_t hour = 3600;

// A player the reminder is due for: every condition just met, by a margin of a day or more.
struct reminder_case {
  const char* what;
  bool playing = true;
  int reminders = 1;
  bool has_vote_menu = true;
  // 11 days. The limit lies between 863999 and 864000 seconds (ten days), as the cases below show.
  time_t client_age = 11 * 24 * hour;
  // 301 seconds in game. At least 300 is needed, and 299 is too few.
  time_t in_game = 301;
  // 60 seconds idle. Up to 600 still counts as active, and 601 does not.
  time_t idle = 60;
  // Two hours since the last reminder. Exactly 3600 seconds is enough, and 3599 is not.
  time_t since_reminder = 2 * hour;
  // This is 75601 seconds. 75599 seconds (20 h 59 min 59 s) is still too recent to remind again.
  time_t since_vote = 21 * hour + 1;
  bool due = true;
};

std::vector<reminder_case> reminder_cases() {
  std::vector<reminder_case> cases;
  auto add = [&cases](reminder_case c) { cases.push_back(c); };
  reminder_case due{"due"};
  add(due);
  reminder_case c = due;
  // The comma operator keeps each case on one line: reset c to the due player, name it, change one
  // field, set the expected outcome, and add it.
  c.what = "voted 20 hours ago", c.since_vote = 20 * hour, c.due = false, add(c);
  c = due, c.what = "voted 75599 seconds ago", c.since_vote = 75599, c.due = false, add(c);
  c = due, c.what = "idle for more than ten minutes", c.idle = 601, c.due = false, add(c);
  c = due, c.what = "idle exactly ten minutes", c.idle = 600, add(c);
  c = due, c.what = "reminded within the hour", c.since_reminder = hour - 1, c.due = false, add(c);
  c = due, c.what = "reminded exactly an hour ago", c.since_reminder = hour, add(c);
  c = due, c.what = "logged in under five minutes ago", c.in_game = 299, c.due = false, add(c);
  c = due, c.what = "logged in exactly five minutes ago", c.in_game = 300, add(c);
  c = due, c.what = "client known exactly 863999 seconds", c.client_age = 863999, c.due = false, add(c);
  c = due, c.what = "client known 864000 seconds", c.client_age = 864000, add(c);
  c = due, c.what = "not playing", c.playing = false, c.due = false, add(c);
  c = due, c.what = "reminders off", c.reminders = 0, c.due = false, add(c);
  c = due, c.what = "no vote menu", c.has_vote_menu = false, c.due = false, add(c);
  return cases;
}

void set_up(VConfig& config, const reminder_case& c) {
  config.set_voting_reminders(c.reminders);
  // Each age becomes an absolute moment in the past. For example, a client age of 11 days stores
  // now minus 950400 as the creation time.
  config.set_uuid_create_time((int)(now - c.client_age));
  config.set_last_voting_reminder_time((int)(now - c.since_reminder));
  config.set_last_voting_time((int)(now - c.since_vote));
}

vote_reminder_facts facts_of(const reminder_case& c) {
  // The time in game and the idle time are passed as absolute moments, each now minus the case's
  // duration.
  return {c.playing, c.has_vote_menu, now - c.in_game, now - c.idle};
}

TEST(vote_reminder, EveryConditionAtItsEdge) {
  for (const reminder_case& c : reminder_cases()) {
    VConfig config{std::string()};
    set_up(config, c);
    recording_text_output text;
    EXPECT_EQ(check_vote_reminder(config, text, facts_of(c), now), c.due) << c.what;
    // The reminder text is shown exactly when the check returns true.
    EXPECT_EQ(text.shown.find("Don't forget") != std::string::npos, c.due) << c.what;
    // Only a shown reminder moves the reminder time.
    EXPECT_EQ(config.get_last_voting_reminder_time(), c.due ? (int)now : (int)(now - c.since_reminder)) << c.what;
  }
}

TEST(vote_reminder, OnceAnHourAtMost) {
  VConfig config{std::string()};
  reminder_case c{"due"};
  set_up(config, c);
  recording_text_output text;
  time_t t = now;
  // This first check shows the reminder and stores now as the last reminder time, which starts the
  // hour.
  EXPECT_TRUE(check_vote_reminder(config, text, facts_of(c), t));
  // Every 75 seconds for the next hour the player keeps typing and stays unreminded.
  for (t = now + 75; t < now + hour; t += 75) {
    // The last input stays 10 seconds back, so the player is never idle; only the one-hour rule
    // keeps each of these checks false.
    vote_reminder_facts facts{true, true, now - c.in_game, t - 10};
    EXPECT_FALSE(check_vote_reminder(config, text, facts, t)) << t - now;
  }
  vote_reminder_facts facts{true, true, now - c.in_game, now + hour - 10};
  // Exactly one hour after the stored reminder time it is due again, which matches the "reminded
  // exactly an hour ago" case.
  EXPECT_TRUE(check_vote_reminder(config, text, facts, now + hour));
}

TEST(vote_reminder, ColoursAndTexts) {
  VConfig config{std::string()};
  recording_text_output text;
  show_vote_reminder(config, text, now);
  // These are the steps recording_text_output records: colour changes, three blank lines, the
  // reminder line in its own colour, a blank line in the first colour, and a final refresh.
  std::vector<std::string> expected = {"colors:0,55", "text:\n", "text:\n", "text:\n", "colors:1,51",
                                       "text:Don't forget to vote for Vandrel (use the links on the voting menu.)\n",
                                       "colors:0,55", "text:\n", "refresh"};
  EXPECT_EQ(text.steps, expected);
}

TEST(vote_reminder, SwitchFlipsNotesTheTimeAndSaysSo) {
  VConfig config{std::string()};
  config.set_voting_reminders(1);
  recording_text_output text;
  // The return value is the new setting. Both switching off and switching on store the current
  // time as the last reminder time, so after switching on, the one-hour rule keeps the reminder
  // back for an hour.
  EXPECT_FALSE(toggle_voting_reminders(config, text, now));
  EXPECT_EQ(config.get_voting_reminders(), 0);
  EXPECT_EQ(config.get_last_voting_reminder_time(), (int)now);
  EXPECT_EQ(text.shown, "\n\nVoting reminders disabled.\n\n");
  text.clear();
  EXPECT_TRUE(toggle_voting_reminders(config, text, now + 5));
  EXPECT_EQ(config.get_voting_reminders(), 1);
  EXPECT_EQ(config.get_last_voting_reminder_time(), (int)now + 5);
  EXPECT_EQ(text.shown, "\n\nYou will now get daily reminders to vote for Vandrel.\n\n");
}

TEST(vote_menu_items, VoteForAllOpensTheHighestSlotFirst) {
  VConfig config{std::string()};
  setup_vote_menu(config, "2", "Two\nhttp://two.test/");
  setup_vote_menu(config, "9", "Nine\nhttp://nine.test/");
  setup_vote_menu(config, "16", "Sixteen\nhttps://sixteen.test/");
  config.set_last_voting_time(5);
  std::vector<std::string> opened;
  // The opener is called once per address with a filled slot, from slot 16 down to slot 2.
  // Afterwards the last voting time is set to now.
  vote_for_all(config, now, [&opened](const char* url) {
    opened.push_back(url);
    return true;
  });
  EXPECT_EQ(opened, (std::vector<std::string>{"https://sixteen.test/", "http://nine.test/", "http://two.test/"}));
  EXPECT_EQ(config.get_last_voting_time(), (int)now);
}

TEST(vote_menu_items, AnEntryWithoutAnAddressOpensNothing) {
  VConfig config{std::string()};
  // Config index 3 is slot 4: it has a name but an empty address.
  config.set_vote_menu_entry(3, "Named only", "");
  config.set_last_voting_time(5);
  int opened = 0;
  // The lambda counts its calls and reports success whenever it is called.
  auto open = [&opened](const char*) { return ++opened > 0; };
  EXPECT_FALSE(vote_for_entry(config, 3, now, open));
  // Index 16 is past index 15, where slot "16" is stored. Like the unaddressed slot, it opens
  // nothing, and the voting time stays at 5.
  EXPECT_FALSE(vote_for_entry(config, 16, now, open));
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(config.get_last_voting_time(), 5);
  vote_for_all(config, now, open);
  EXPECT_EQ(opened, 0);
}

}  // namespace
