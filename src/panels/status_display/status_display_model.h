// What the status display shows: the character's points, the enemy and the experience values,
// read from the "hp", "enemyhp" (and "ncombat") and "xpp" payloads. No toolkit: the window asks
// each operation what to do next.
#pragma once

#include "util/text_buffer.h"

// The three character settings the display follows.
struct status_settings {
  bool hpbar_enable = true;
  bool exp_display = true;
  bool enemy_hpbar_enable = true;
};

// What a payload asks of the window.
struct status_outcome {
  enum visibility { unchanged, show, hide };
  bool redraw = false;
  visibility shown = unchanged;
};

class status_display_model {
 public:
  static const int experience_slots = 8;

  status_display_model() { reset(); }

  // Back to the look of no character: unknown points, no enemy, no experience.
  void reset();
  // The show flags are copies of the settings, taken when the frame lays the display out.
  void copy_show_flags(const status_settings& settings);

  // Six numbers; a short payload keeps what it gave and draws nothing.
  status_outcome parse_hp(const char* data);
  // A percent and the enemy's name (the rest of the payload); empty: no enemy.
  status_outcome parse_enemyhp(const char* data, const status_settings& settings);
  // Up to eight per-mille values, kept largest first.
  status_outcome parse_xpp(const char* data, const status_settings& settings);

  int hp, hp_max, mana, mana_max, move, move_max;
  // -1: no enemy.
  int enemy_percent;
  text_buffer enemy_name;
  int experience[experience_slots];
  bool show_bars = false;
  bool show_experience = false;
  bool show_enemy = false;

 private:
  status_outcome clear_enemy(const status_settings& settings);
};
