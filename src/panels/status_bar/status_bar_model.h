// What the status bar shows: the ping average of the last four answers, the in-game time text,
// the five state icons; and the reading of the "skystate" payload for the sky bar.
#pragma once

#include "display/quor_rgb.h"
#include "util/text_buffer.h"

// One accepted "skystate" update.
struct sky_state {
  bool outdoors = false;
  bool sky_visible = false;
  bool overcast = false;
  int terrain = 0;
  int minute = 0;
};

class status_bar_model {
 public:
  static const int icon_count = 5;
  static const int ping_slots = 4;

  status_bar_model() { reset(); }
  void reset();

  // One round-trip time in milliseconds; the average covers the last four.
  void add_ping_sample(int milliseconds);
  // Character i of the payload ("1" on) for icon i; icons past its end are off.
  void set_icon_flags(const char* data);
  // Flags, terrain, minute and the time text. False (logged, nothing changed) for a terrain or
  // minute that is not a number.
  bool update_sky_display(const char* data, sky_state* sky);

  int ping_average;
  int ping_count;
  int ping_next;
  int ping_samples[ping_slots];
  text_buffer time_text;
  quor_rgb time_color;
  bool icons[icon_count];
};
