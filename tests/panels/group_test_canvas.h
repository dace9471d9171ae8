// A memory canvas for the group display's pixel checks, shown as rows of letters so that a
// failing check prints the picture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "display/pixel_draw.h"
#include "panels/group_display/group_bar.h"

class group_test_canvas {
 public:
  // The paper is a colour no drawing uses, so black pixels show.
  static constexpr quor_rgb paper{10, 20, 30};

  // Every row has padding after it, so a write past the right edge shows.
  group_test_canvas(int width, int height) : memory((size_t)(width * 4 + padding) * height, 7) {
    view.pixels = memory.data();
    view.width = width;
    view.height = height;
    view.stride = width * 4 + padding;
    pixel_draw::clear(view, paper);
  }
  bool padding_untouched() const {
    for (int y = 0; y < view.height; y++)
      for (int i = view.width * 4; i < view.stride; i++)
        if (memory[(size_t)y * view.stride + i] != 7) return false;
    return true;
  }
  quor_rgb at(int x, int y) const {
    const uint8_t* p = view.at(x, y);
    return quor_rgb(p[pixel_view::red_offset], p[pixel_view::green_offset], p[pixel_view::blue_offset]);
  }
  // '.' paper, 'k' black (or `black`), 'g' grey 64, 'G' grey 128, 'W' text white (254), 'F' the frame colour;
  // hit points 'h' dark, 'H' bright; mana 'm', 'M'; movement 'v', 'V'; '?' anything else.
  std::string art(quor_rgb frame = quor_rgb(1, 2, 3), char black = 'k') const {
    std::string out = "\n";
    for (int y = 0; y < view.height; y++) {
      for (int x = 0; x < view.width; x++) out += letter(at(x, y), frame, black);
      out += "\n";
    }
    return out;
  }

  pixel_view view;

 private:
  enum { padding = 12 };

  static char letter(quor_rgb c, quor_rgb frame, char black) {
    if (c == paper) return '.';
    if (c == color_black) return black;
    if (c == color_grey64) return 'g';
    if (c == color_grey128) return 'G';
    if (c == quor_rgb(254, 254, 254)) return 'W';
    if (c == frame) return 'F';
    if (c == hp_bar_colors.dark) return 'h';
    if (c == hp_bar_colors.bright) return 'H';
    if (c == mana_bar_colors.dark) return 'm';
    if (c == mana_bar_colors.bright) return 'M';
    if (c == move_bar_colors.dark) return 'v';
    if (c == move_bar_colors.bright) return 'V';
    return '?';
  }

  std::vector<uint8_t> memory;
};

// Joins picture rows, one string each, into what art() returns.
inline std::string picture(std::initializer_list<const char*> rows) {
  std::string out = "\n";
  for (const char* row : rows) out += std::string(row) + "\n";
  return out;
}
