// The daily reminder to vote, checked on every fifth ping, and its on/off switch.
#pragma once

#include <ctime>

class VConfig;
class text_output;

struct vote_reminder_facts {
  bool playing;
  bool has_vote_menu;
  time_t login_time;
  time_t last_command_time;
};

// Whether a reminder is due now: an active player, in the game for five minutes, whose client
// has been known for ten days, who has not voted for 21 hours nor been reminded for an hour.
bool vote_reminder_due(const VConfig& config, const vote_reminder_facts& facts, time_t now);
// Shows the reminder in the main text and notes the time.
void show_vote_reminder(VConfig& config, text_output& main_text, time_t now);
// Checks and, when due, shows. True when a reminder was shown.
bool check_vote_reminder(VConfig& config, text_output& main_text, const vote_reminder_facts& facts, time_t now);
// "Enable Voting Reminders": flips the switch, notes the time and says what it now does.
// The caller ends the current line first and sets the mark. Returns the new state.
bool toggle_voting_reminders(VConfig& config, text_output& main_text, time_t now);
