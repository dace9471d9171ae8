/*
 * Decides when to remind the player to vote and shows the reminder. The last-reminder time,
 * written to the config by show_vote_reminder and toggle_voting_reminders, keeps reminders an hour
 * apart.
 */
#include "app/vote_reminder.h"

#include "config/vconfig.h"
#include "display/text_output.h"

namespace {

const time_t client_age_needed = 863999;   // more than ten days since the uuid
const time_t time_in_game_needed = 300;    // five minutes since the login
const time_t idle_limit = 600;             // a command within ten minutes
const time_t reminder_interval = 3600;     // one reminder an hour at most
const time_t vote_interval = 75599;        // more than 21 hours since the last vote

}  // namespace

bool vote_reminder_due(const VConfig& config, const vote_reminder_facts& facts, time_t now) {
  if (!facts.playing || !config.get_voting_reminders()) return false;
  if (!facts.has_vote_menu) return false;
  // Strictly more than 863999 s, so the client is old enough at exactly ten days (864000 s).
  if (now - config.get_uuid_create_time() <= client_age_needed) return false;
  if (now - facts.login_time < time_in_game_needed) return false;
  // A player with no command for more than 600 s counts as idle.
  if (now - facts.last_command_time > idle_limit) return false;
  if (now - config.get_last_voting_reminder_time() < reminder_interval) return false;
  // Strictly more than 75599 s, so 75600 s (21 hours) since the last vote is enough.
  return now - config.get_last_voting_time() > vote_interval;
}

void show_vote_reminder(VConfig& config, text_output& main_text, time_t now) {
  main_text.set_colors(0, 0x37);
  main_text.output_text("\n");
  main_text.output_text("\n");
  main_text.output_text("\n");
  main_text.set_colors(1, 0x33);
  main_text.output_text("Don't forget to vote for Vandrel (use the links on the voting menu.)\n");
  main_text.set_colors(0, 0x37);
  main_text.output_text("\n");
  main_text.refresh();
  // Recording the time restarts the hour that reminder_interval enforces.
  config.set_last_voting_reminder_time((int)now);
}

bool check_vote_reminder(VConfig& config, text_output& main_text, const vote_reminder_facts& facts, time_t now) {
  if (!vote_reminder_due(config, facts, now)) return false;
  show_vote_reminder(config, main_text, now);
  return true;
}

bool toggle_voting_reminders(VConfig& config, text_output& main_text, time_t now) {
  // Because the time is noted here, a switch just turned on shows no reminder for another hour.
  config.set_last_voting_reminder_time((int)now);
  bool on = !config.get_voting_reminders();
  config.set_voting_reminders(on ? 1 : 0);
  main_text.output_text("\n");
  main_text.output_text("\n");
  main_text.output_text(on ? "You will now get daily reminders to vote for Vandrel.\n" : "Voting reminders disabled.\n");
  main_text.output_text("\n");
  main_text.refresh();
  return on;
}
