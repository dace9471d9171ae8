// The "vclstatus " line that tells the server which displays the player has on: twenty
// one-character fields, then three numbers. Each character setting's place in it is its report
// column in settings_table_rows.def; the first and the last character are the installation's.
#pragma once

class settings_access;

struct status_report_settings {
  bool sounds_enabled = false;
  bool voting_reminders = false;
  // The character's settings; without them every field of theirs is 0.
  const settings_access* character = nullptr;
};

// How many one-character fields the line has, and where the installation's two go.
const int status_report_characters = 20;
const int status_report_numbers = 3;
const int status_report_sounds_position = 0;
const int status_report_voting_position = 19;

// Writes the line (without newline) into out; size 64 is always enough.
void build_status_report(const status_report_settings& settings, char* out, int size);
