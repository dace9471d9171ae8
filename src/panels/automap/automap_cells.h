// The automap's grid as the server describes it: 23 by 23 cells around the character's room,
// whose kind (room, connector, corner) follows from the parity of the column and row, and the
// reader of the "map" payload that fills it.
#pragma once

#include "display/quor_rgb.h"

struct automap_cell {
  // Rooms: palette index, flags (automap_flag_*), texture seed (0 = hidden room), and a value
  // the server sends that is kept but not drawn.
  int terrain = 0;
  int flags = 0;
  int seed = 0;
  int extra = 0;
  // Connectors: automap_wall_*. Corners: diagonal A in bits 0-5, diagonal B in bits 16-21.
  int value = 0;
};

enum {
  automap_flag_star = 1,
  automap_flag_road = 2,
  automap_flag_path = 4,
  automap_flag_up = 8,
  automap_flag_down = 16,
};

enum {
  automap_wall_none = 0,
  automap_wall_open = 1,
  automap_wall_green = 2,
  automap_wall_red = 3,
  automap_wall_closed = 4,
};

// A corner diagonal of this value has no passage.
enum { automap_no_diagonal = 4 };

struct automap_grid {
  static const int size = 23;
  static const int centre = 11;
  automap_cell cells[size][size];  // [y][x]

  void clear() { *this = automap_grid(); }
  // Cells outside the grid read as cleared.
  const automap_cell& at(int x, int y) const;
  automap_cell& at(int x, int y) { return cells[y][x]; }
  bool room_shown(int x, int y) const { return at(x, y).seed != 0; }
};

struct terrain_colors {
  quor_rgb base;
  quor_rgb dark;
  quor_rgb light;
};

// Unknown terrain numbers (0 included) give the default grey.
terrain_colors terrain_palette(int terrain);

struct automap_payload_result {
  // 'A'..'H' slide code, or 0 for none.
  int slide_code = 0;
  // The last byte minus 64 (1 grows a square, 2 shrinks one); 0 without one.
  int effect_code = 0;
};

// Clears the grid and fills it from the payload (length bytes; zero bytes are data too).
// Malformed lines are logged and skipped; an empty payload leaves every cell cleared.
automap_payload_result parse_automap_payload(const char* data, int length, automap_grid& grid);
