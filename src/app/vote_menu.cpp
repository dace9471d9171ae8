/*
 * Turns the server's vote menu entries into stored config and builds the menu from them.
 * setup_vote_menu stores a slot's name and address, and build_vote_menu reads the names back.
 * vote_for_entry and vote_for_all open the stored addresses.
 */
#include "app/vote_menu.h"

#include "config/vconfig.h"
#include "util/debug_log.h"
#include "util/text_buffer.h"
#include "util/words.h"

void setup_vote_menu(VConfig& config, const char* suffix, const char* data) {
  int slot = 0;
  // A missing or non-numeric suffix becomes 0 and is rejected by the range check.
  if (!suffix || !parse_int(suffix, &slot)) slot = 0;
  if (slot < 1 || slot > VConfig::vote_menu_entries) {
    if (debug_level > 1) debug_log("Warning in setup_vote_menu() - got bad index %d from server.\n", slot);
    return;
  }
  if (!data) data = "";
  // Both texts are cut like every fixed text of the client.
  text_buffer name;
  int n = 0;
  while (data[n] && data[n] != '\n') n++;
  name.set_first_line(data);
  const char* second = data[n] == '\n' ? data + n + 1 : nullptr;
  // Only a non-empty second line counts as an address; an entry without one is not stored.
  if (!second || !*second) {
    if (debug_level > 1) debug_log("Warning in setup_vote_menu() - missing url line from server.\n");
    return;
  }
  while (*second == ' ' || *second == '\t') second++;
  text_buffer url;
  // The address ends at the first word separator or when the buffer is full.
  for (const char* p = second; *p && !is_word_separator(*p) && !url.is_full(); p++) url.append_char(*p);
  // Slot 1 clears all entries, so a fresh list from the server drops any entries it no longer
  // sends.
  if (slot == 1)
    for (int i = 0; i < VConfig::vote_menu_entries; i++) config.set_vote_menu_entry(i, "", "");
  config.set_vote_menu_entry(slot - 1, name.contents(), url.contents());
}

std::vector<menu_item> build_vote_menu(const VConfig& config) {
  std::vector<menu_item> items;
  items.push_back({menu_item::normal, vote_menu_ids::vote_for_all, "Vote For All", false, true});
  items.push_back({menu_item::separator, 0, "", false, true});
  bool any = false;
  for (int i = 0; i < VConfig::vote_menu_entries; i++) {
    const char* name = config.get_vote_menu_name(i);
    if (!name || !*name) continue;
    items.push_back({menu_item::normal, vote_menu_ids::first_entry + i, name, false, true});
    any = true;
  }
  if (!any) return {};
  items.push_back({menu_item::separator, 0, "", false, true});
  items.push_back({menu_item::check, vote_menu_ids::reminders, "Enable Voting Reminders",
                   config.get_voting_reminders() != 0, true});
  return items;
}

bool vote_for_entry(VConfig& config, int slot, time_t now, const vote_opener& open) {
  const char* url = config.get_vote_menu_url(slot);
  if (!url || !*url) return false;
  // The voting time is set before opening, whatever open returns.
  config.set_last_voting_time((int)now);
  open(url);
  return true;
}

void vote_for_all(VConfig& config, time_t now, const vote_opener& open) {
  for (int slot = VConfig::vote_menu_entries - 1; slot >= 0; slot--) vote_for_entry(config, slot, now, open);
}
