/*
 * Holds the fixed colour schemes and a pointer to the scheme in use, which starts as the default
 * one. set_ansi_scheme switches that pointer. xterm_256_color maps the standard 256-colour indices
 * to RGB. nearest_palette_entry picks the scheme entry closest to an RGB value by squared
 * distance.
 */
#include "display/ansi_palette.h"


const ansi_palette ansi_palettes[ansi_scheme_count] = {
    {0x606060, 0xa0a0a0, 0xffffff, 0x550000, 0xaa0000, 0xff5555, 0x774000, 0xaa8800,
     0xffff55, 0x005500, 0x00aa00, 0x55ff55, 0x008060, 0x0080aa, 0x40ffff, 0x000088,
     0x0000cc, 0x5050ff, 0x550088, 0xaa00cc, 0xff40ff, 0x606060, 0xa0a0a0, 0xffffff},
    {0x404040, 0xcccccc, 0xffffff, 0x800000, 0xcc0000, 0xff8080, 0x808000, 0xcccc00,
     0xffff80, 0x008000, 0x00cc00, 0x80ff80, 0x008080, 0x00cccc, 0x80ffff, 0x000080,
     0x0000cc, 0x8080ff, 0x800080, 0xcc00cc, 0xff80ff, 0x404040, 0xcccccc, 0xffffff},
    {0x404040, 0x808080, 0xffffff, 0x400000, 0x800000, 0xff0000, 0x404000, 0x808000,
     0xffff00, 0x008000, 0x00b300, 0x00ff00, 0x004040, 0x008080, 0x00ffff, 0x000040,
     0x000080, 0x0000ff, 0x400040, 0x800080, 0xff00ff, 0x404040, 0x808080, 0xffffff},
    {0x404040, 0xffffff, 0x808080, 0x400000, 0x800000, 0xff0000, 0x404000, 0x808000,
     0xffff00, 0x008000, 0x00b300, 0x00ff00, 0x004040, 0x008080, 0x00ffff, 0x000040,
     0x000080, 0x0000ff, 0x400040, 0x800080, 0xff00ff, 0x404040, 0xffffff, 0x808080},
};

const char* const ansi_scheme_names[ansi_scheme_count] = {"default", "bright", "ZMud-style", "GMud-style"};

const uint32_t* current_ansi_palette = ansi_palettes[ansi_scheme_default];

void set_ansi_scheme(int scheme) {
  // An unknown scheme number falls back to the default rather than indexing outside the table.
  if (scheme < 0 || scheme >= ansi_scheme_count) scheme = ansi_scheme_default;
  current_ansi_palette = ansi_palettes[scheme];
}

// Indices 0-15 come from the table, 16-231 from a 6×6×6 cube and 232-255 from a grey ramp.
// Anything outside 0-255 gives black.
uint32_t xterm_256_color(int n) {
  static const uint32_t ansi[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xc0c0c0,
                                    0x808080, 0xff0000, 0x00ff00, 0xffff00, 0x0000ff, 0xff00ff, 0x00ffff, 0xffffff};
  if (n < 0 || n > 255) return 0;
  if (n < 16) return ansi[n];
  if (n >= 232) {
    // 232 gives 8 (0x080808) and 255 gives 8 + 230 = 238.
    uint32_t grey = (uint32_t)(8 + 10 * (n - 232));
    return grey << 16 | grey << 8 | grey;
  }
  static const uint32_t level[6] = {0, 95, 135, 175, 215, 255};
  int cube = n - 16;
  // For 196: cube 180 gives levels [5][0][0], which is 0xff0000.
  return level[cube / 36] << 16 | level[cube / 6 % 6] << 8 | level[cube % 6];
}

int nearest_palette_entry(const uint32_t* palette, uint32_t rgb) {
  int r = (int)(rgb >> 16 & 0xff), g = (int)(rgb >> 8 & 0xff), b = (int)(rgb & 0xff);
  int high = r > g ? (r > b ? r : b) : (g > b ? g : b);
  int low = r < g ? (r < b ? r : b) : (g < b ? g : b);
  // Entries 0-2 are the whites; a colour this close to grey is compared with them alone.
  int last = high - low < 32 ? 2 : 20;
  int best = 0;
  long best_distance = -1;
  for (int entry = 0; entry <= last; entry++) {
    uint32_t c = palette[entry];
    long dr = (long)(c >> 16 & 0xff) - r, dg = (long)(c >> 8 & 0xff) - g, db = (long)(c & 0xff) - b;
    long distance = dr * dr + dg * dg + db * db;
    // The test is strict, so on a tie the lower entry is kept.
    if (best_distance < 0 || distance < best_distance) {
      best = entry;
      best_distance = distance;
    }
  }
  return best;
}
