// The vote menu entries the server sends ("votemenu" tags) and the menu made from them.
#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "app/menu_item.h"

class VConfig;

// Stores one entry: suffix is the slot number 1..16 as text, data the name line and the
// address line. Slot 1 empties all the others first.
void setup_vote_menu(VConfig& config, const char* suffix, const char* data);

namespace vote_menu_ids {
const int first_entry = 6093, vote_for_all = 6109, reminders = 6110;
}  // namespace vote_menu_ids

// The menu's items in order, or none when no entry has a name (then there is no menu).
std::vector<menu_item> build_vote_menu(const VConfig& config);

// What a vote item opens an address with: true when a browser started.
using vote_opener = std::function<bool(const char* url)>;

// An entry (slot 0..15): with an address, the voting time becomes now and the address opens.
// False when the slot has no address.
bool vote_for_entry(VConfig& config, int slot, time_t now, const vote_opener& open);
// "Vote For All": every entry with an address, the highest slot first.
void vote_for_all(VConfig& config, time_t now, const vote_opener& open);
