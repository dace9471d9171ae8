// The automap's picture without the toolkit: the grid from the "map" tag drawn once into the map
// image, the slide after a move, the bump after a failed one, the square effect, the maps that
// wait while an animation runs, the character's diamond and the clickable direction arrows.
// The panel's renderer window paints this onto its back buffer and passes the pointer in.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "display/glyph_table.h"
#include "display/pixel_view.h"
#include "panels/automap/automap_cells.h"

class quor_automap_renderer {
 public:
  // A queued payload keeps at most this many bytes.
  enum { max_payload = 4079 };
  // Maps arriving during an animation wait in a queue of at most this many; when it is full the
  // oldest waiting map is dropped, since only the newest ones still show where the character is.
  enum { max_queued = 16 };
  // Pointer directions: 0 the character's own room (or none), then clockwise from east.
  enum { dir_none, dir_east, dir_southeast, dir_south, dir_southwest, dir_west, dir_northwest, dir_north,
         dir_northeast, dir_down, dir_up };

  explicit quor_automap_renderer(int cell_size);
  // The map image's view points into its own memory.
  quor_automap_renderer(const quor_automap_renderer&) = delete;
  quor_automap_renderer& operator=(const quor_automap_renderer&) = delete;

  // The map image draws nothing while the game connection is down.
  void set_connected(bool connected);
  bool is_connected() const { return connected; }

  // Odd, at least 5: the lowest bit is set, and values below 5 become 5. Rebuilds the image.
  void set_cell_size(int n);
  int cell_size() const { return s; }
  // 18 cells and 3 pixels: the renderer's width and height.
  int view_size() const { return 18 * s + 3; }

  // The "map" tag: parsed now, or queued while an animation runs.
  void map_payload(const char* data, int length);
  // The "walkfail" tag: true when a bump started (the caller plays the wall bump).
  bool walkfail(const char* data);
  // The 10-bit exit mask of the "dirs" tag (1 north, clockwise, then 256 up and 512 down).
  void set_exits(int mask) { exits = mask; }
  int get_exits() const { return exits; }
  // On disconnect: empty grid, nothing queued, nothing moving.
  void reset();

  // One animation step of 20 ms; random4 is 0..3 from the program's generator. True when the
  // picture changed.
  bool animation_step(int random4);
  bool is_animating() const { return animating; }
  bool animation_in_progress() const { return slide_x || slide_y || effect_step; }
  int get_slide_x() const { return slide_x; }
  int get_slide_y() const { return slide_y; }
  int get_speed() const { return speed; }
  int get_effect_step() const { return effect_step; }
  size_t queued() const { return pending.size(); }

  // The pointer entered (inside) or left the renderer, or moved within it: true when the
  // picture must be redrawn.
  bool pointer_at(int px, int py, bool inside);
  // A left click: the direction word to send ("north", ...), or null for the own room.
  const char* click(int px, int py);
  int direction_at(int px, int py) const;
  int hovered() const { return hovered_direction; }
  bool arrows() const { return arrows_shown; }

  // The whole renderer window, view_size() square; labels in `font` (none: no labels).
  void paint(const pixel_view& view, const glyph_table* font) const;

  const automap_grid& get_grid() const { return grid; }
  const pixel_view& map_image() const { return image; }

 private:
  void parse_now(const char* data, int length);
  void rebuild();
  void paint_arrows(const pixel_view& view, const glyph_table* font) const;

  int s = 5;
  bool connected = false;
  automap_grid grid;
  std::vector<uint8_t> image_memory;
  pixel_view image;
  int slide_x = 0;
  int slide_y = 0;
  int speed = 0;
  bool animating = false;
  int effect_code = 0;
  int effect_step = 0;
  int exits = 0;
  bool arrows_shown = false;
  int hovered_direction = dir_none;
  std::deque<std::string> pending;
};

// The direction word sent for a pointer direction (1..10), or null.
const char* automap_direction_word(int direction);
