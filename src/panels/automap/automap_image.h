// Draws the automap's grid into its map image: terrain with blended borders and speckles,
// diagonal passages and wall joints, roads and paths, room markers, and the walls' marks.
#pragma once

#include "display/pixel_view.h"
#include "panels/automap/automap_cells.h"

// The map image of cell size s is (23s + 1) pixels square.
inline int automap_image_side(int cell_size) { return automap_grid::size * cell_size + 1; }

// Clears the image to black and draws the grid (cell size odd, at least 5). Uses the C library's
// random generator, seeded per room and per road, so the same grid always gives the same picture.
void draw_automap_image(const pixel_view& image, const automap_grid& grid, int cell_size);

// The random walk that makes roads and paths wobble sideways (draws one rand()).
int automap_wobble_step(int w);
