/*
 * Holds the values the status display draws and turns each payload into an outcome that tells the
 * window whether to redraw and whether to show or hide. Each parser reads its payload with the
 * shared word readers, writes into the public fields and compares against what was there before.
 * The settings are passed in per call, and only clear_enemy and copy_show_flags change the show
 * flags.
 */
#include "panels/status_display/status_display_model.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "panels/status_payload_words.h"

namespace {

const char* const no_enemy = "(no enemy)";

}  // namespace

void status_display_model::reset() {
  // Points of -1 with maxima of 1 are the look of no character; a maximum of 1 rather than 0
  // leaves the fill length a nonzero divisor.
  hp = mana = move = -1;
  hp_max = mana_max = move_max = 1;
  enemy_percent = -1;
  enemy_name.clear();
  enemy_name.append(no_enemy);
  for (int& value : experience) value = 0;
}

void status_display_model::copy_show_flags(const status_settings& settings) {
  show_bars = settings.hpbar_enable;
  show_experience = settings.exp_display;
  show_enemy = settings.enemy_hpbar_enable;
}

status_outcome status_display_model::parse_hp(const char* data) {
  // The order in which the payload gives the six numbers: hp, hp_max, mana, mana_max, move,
  // move_max.
  int* const fields[] = {&hp, &hp_max, &mana, &mana_max, &move, &move_max};
  bool changed = false;
  const char* word = status_first_word(data);
  for (int* field : fields) {
    // Fields read before the shortfall keep their new values, but nothing is redrawn; "10 20 30"
    // sets hp, hp_max and mana, then returns the default outcome.
    if (!word) return {};
    int value = status_read_number(word);
    changed = changed || value != *field;
    *field = value;
    word = status_next_word(word);
  }
  status_outcome outcome;
  outcome.redraw = changed;
  return outcome;
}

status_outcome status_display_model::clear_enemy(const status_settings& settings) {
  enemy_percent = -1;
  enemy_name.clear();
  enemy_name.append(no_enemy);
  status_outcome outcome;
  // With the enemy bar switched on, the bar stays and is redrawn empty; with it off, the enemy
  // flag is dropped and the window's visibility is left alone.
  if (settings.enemy_hpbar_enable)
    outcome.redraw = true;
  else
    show_enemy = false;
  return outcome;
}

status_outcome status_display_model::parse_enemyhp(const char* data, const status_settings& settings) {
  if (!data || !*data) return clear_enemy(settings);
  const char* word = status_first_word(data);
  int percent = status_read_number(word);
  bool percent_changed = percent != enemy_percent;
  enemy_percent = percent;
  const char* name = status_next_word(word);
  // A percent with no name keeps the new percent, but asks for no redraw.
  if (!name) return {};
  status_outcome outcome;
  // Compared as it would be stored: a name longer than the buffer compares by its kept part.
  text_buffer incoming;
  incoming.append(name);
  if (strcmp(incoming.contents(), enemy_name.contents()) != 0) {
    enemy_name.clear();
    enemy_name.append(incoming.contents());
    outcome.redraw = true;
  } else {
    outcome.redraw = percent_changed;
  }
  // The display is shown when any of the three bars is on, even if the enemy bar itself is off.
  bool any = settings.enemy_hpbar_enable || settings.hpbar_enable || settings.exp_display;
  outcome.shown = any ? status_outcome::show : status_outcome::hide;
  return outcome;
}

status_outcome status_display_model::parse_xpp(const char* data, const status_settings& settings) {
  // Slots the payload does not fill read as 0, so a short payload clears the rest.
  int given[experience_slots] = {};
  const char* word = status_first_word(data);
  for (int i = 0; i < experience_slots && word; i++, word = status_next_word(word)) given[i] = status_read_number(word);
  bool changed = false;
  for (int i = 0; i < experience_slots; i++) {
    // The unsorted input is compared with the sorted store, so the same values in a new order
    // count as a change: {500, 200} stored and "200 500" received gives a redraw.
    changed = changed || given[i] != experience[i];
    experience[i] = given[i];
  }
  std::sort(experience, experience + experience_slots, std::greater<int>());
  status_outcome outcome;
  outcome.redraw = changed && settings.exp_display;
  return outcome;
}
