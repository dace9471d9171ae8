// The picture of the sky in the status bar: daylight, dawn and dusk glow, stars, sun and moon by
// the minute of the in-game day, dimmed under clouds or indoors, black where the sky is hidden.
#pragma once

#include "display/pixel_view.h"

class quor_random;

class sky_bar_model {
 public:
  static const int star_count = 200;

  struct star {
    // Position on a strip two bar widths wide and two heights high, in [0, 1).
    float x, y;
    int red, green, blue;
  };

  // The stars are made once, from the generator.
  explicit sky_bar_model(quor_random& random);

  // The terrain is part of the payload but changes nothing in the picture.
  void update(bool outdoors, bool sky_visible, bool overcast, int terrain, int minute);
  const char* tooltip() const;
  void paint(const pixel_view& view) const;

  bool outdoors = false;
  bool sky_visible = false;
  bool overcast = false;
  int minute = 0;
  star stars[star_count];
};
