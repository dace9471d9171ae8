// Lines for the player about the client's own troubles (settings kept aside, settings only in
// memory), queued from anywhere and shown in the main text by the main frame's next tick.
#pragma once

#include <string>

// Queues one line (without its newline). At most max_player_notices wait; later ones are counted.
void player_notice(const char* line);
// Takes every waiting line, each ended by "\n"; false when none waits.
bool take_player_notices(std::string& text);

enum : int { max_player_notices = 16 };
