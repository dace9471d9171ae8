/*
 * Reads the server's map payload into a 23 by 23 grid and turns terrain numbers into three shades
 * of colour. The parser skips the first byte, which is the slide code and is read separately. It
 * then reads five sections in a fixed order, each a run of newline-ended lines that fills the
 * cells of one parity: connectors on even rows, connectors on odd rows, both diagonals of corners,
 * then four bytes per room. The payload's last byte is read once more as the effect code.
 */
#include "panels/automap/automap_cells.h"

#include "util/debug_log.h"

// Any read beyond the grid returns one shared, default-built cell, so callers can probe the
// neighbours of edge cells without checking bounds.
const automap_cell& automap_grid::at(int x, int y) const {
  static const automap_cell outside;
  if (x < 0 || y < 0 || x >= size || y >= size) return outside;
  return cells[y][x];
}

namespace {

// Integer scaling truncates: 90 at 85 percent gives 7650 / 100 = 76.
quor_rgb scaled(quor_rgb base, int percent) {
  return quor_rgb(base.red * percent / 100, base.green * percent / 100, base.blue * percent / 100);
}

// Brightens a channel by 20 percent. From 214 up the product would pass 255 (214 * 120 / 100 =
// 256), so those channels are pinned to 255; 213 still reaches 255 through truncation.
int lighter(int channel) { return channel >= 214 ? 255 : channel * 120 / 100; }

// The base, a dark shade at 85 percent and a light shade at 120 percent: base (128, 90, 34) gives
// dark (108, 76, 28) and light (153, 108, 40).
terrain_colors from_base(int r, int g, int b) {
  quor_rgb base(r, g, b);
  return {base, scaled(base, 85), quor_rgb(lighter(r), lighter(g), lighter(b))};
}

}  // namespace

// Most entries derive all three shades from one base colour; three entries give their shades
// outright, and any other number falls to the default, which has the same colours as entry 27.
terrain_colors terrain_palette(int terrain) {
  switch (terrain) {
    case 1: return from_base(96, 96, 96);
    case 2: return from_base(128, 90, 34);
    case 3: return from_base(0, 255, 0);
    case 4: return from_base(0, 192, 0);
    case 5: return from_base(0, 128, 0);
    case 6: return from_base(0, 64, 0);
    case 7: return from_base(64, 96, 128);
    case 8: return from_base(96, 160, 96);
    case 9: return from_base(240, 240, 32);
    case 10: return from_base(192, 192, 192);
    case 11: return from_base(128, 128, 128);
    case 12: return from_base(240, 240, 64);
    case 13: return from_base(128, 80, 128);
    case 14: return from_base(240, 240, 96);
    case 15: return from_base(64, 144, 64);
    case 16: return from_base(240, 240, 128);
    case 17: return from_base(32, 192, 64);
    case 18: return from_base(0, 0, 128);
    case 19: return {quor_rgb(0, 240, 240), quor_rgb(0, 192, 240), quor_rgb(128, 255, 255)};
    case 20: return from_base(0, 32, 208);
    case 21: return from_base(0, 0, 96);
    case 22: return from_base(48, 48, 48);
    case 23: return from_base(0, 0, 0);
    case 24: return {quor_rgb(216, 216, 216), quor_rgb(192, 255, 255), quor_rgb(216, 255, 255)};
    case 25: return {quor_rgb(255, 32, 0), quor_rgb(224, 0, 0), quor_rgb(255, 160, 0)};
    case 26: return from_base(128, 96, 96);
    case 27: return from_base(64, 64, 64);
    case 28: return from_base(144, 112, 64);
    case 29: return from_base(32, 160, 96);
    case 30: return from_base(240, 240, 160);
    case 31: return from_base(255, 255, 255);
    case 32: return from_base(0, 16, 160);
    case 33: return from_base(128, 128, 128);
    case 34: return from_base(0, 96, 0);
    default: return from_base(64, 64, 64);
  }
}

namespace {

// Walks the payload line by line; each section gives a line per grid row of its cell kind.
class payload_reader {
 public:
  payload_reader(const unsigned char* data, int length, automap_grid& grid) : data(data), length(length), grid(grid) {}

  // rows: first row, row count; cells: first column, column count (both stepping by 2);
  // chars_per_cell 1 or 4; store(cell, index within the group, byte).
  template <class Store>
  void section(const char* name, int first_row, int rows, int first_column, int columns, int chars_per_cell,
               Store store) {
    // Stops early once the payload runs out, which leaves the rest of this section's cells, and
    // every later section, cleared.
    for (int row = 0; row < rows && pos < length; row++) {
      int y = first_row + 2 * row;
      int needed = columns * chars_per_cell;
      int taken = 0;
      while (taken < needed && pos < length && data[pos] != '\n') {
        // With four bytes per cell, the sixth byte of a line (taken 5) lands in column
        // first_column + 2 * 1 as field 1, the flags.
        int column = first_column + 2 * (taken / chars_per_cell);
        store(grid.at(column, y), taken % chars_per_cell, data[pos]);
        taken++;
        pos++;
      }
      // Logs only when the line is longer than needed or the payload ends mid-line. A short line
      // stops at its newline and leaves its remaining cells untouched, with no log.
      if (pos >= length || data[pos] != '\n') {
        int code = pos < length ? data[pos] : 0;
        if (debug_level > 1)
          debug_log("Error in quor_automap_renderer::display_socket_data() - bogus char '%d' found in section %s.\n",
                    code, name);
      }
      // The rest of the line, then every empty line: blank lines never count as rows.
      while (pos < length && data[pos] != '\n') pos++;
      while (pos < length && data[pos] == '\n') pos++;
    }
  }

  // Starts past byte 0, the slide code, whether or not that byte lies in 'A'..'H'.
  int pos = 1;

 private:
  const unsigned char* data;
  int length;
  automap_grid& grid;
};

}  // namespace

automap_payload_result parse_automap_payload(const char* data, int length, automap_grid& grid) {
  // Clearing first means a truncated payload leaves filled only the cells it reached.
  grid.clear();
  automap_payload_result result;
  if (!data || length <= 0) return result;
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(data);
  if (bytes[0] >= 'A' && bytes[0] <= 'H') result.slide_code = bytes[0];

  payload_reader reader(bytes, length, grid);
  reader.section("1", 0, 12, 1, 11, 1, [](automap_cell& c, int, unsigned char b) { c.value = b - 64; });
  reader.section("2", 1, 11, 0, 12, 1, [](automap_cell& c, int, unsigned char b) { c.value = b - 64; });
  // Sections 2a and 2b fill the same corner cells: 2a sets diagonal A in the low six bits and 2b
  // ORs diagonal B into bits 16-21, so 2b must follow 2a.
  reader.section("2a", 0, 12, 0, 12, 1, [](automap_cell& c, int, unsigned char b) { c.value = b & 63; });
  reader.section("2b", 0, 12, 0, 12, 1, [](automap_cell& c, int, unsigned char b) { c.value |= (b & 63) << 16; });
  reader.section("3", 1, 11, 1, 11, 4, [](automap_cell& c, int field, unsigned char b) {
    int value = b - 64;
    if (field == 0) c.terrain = value;
    if (field == 1) c.flags = value;
    if (field == 2) c.seed = value;
    if (field == 3) c.extra = value;
  });
  // The effect byte stands after everything else; a lone slide byte is no effect byte.
  if (length > 1) result.effect_code = bytes[length - 1] - 64;
  return result;
}
