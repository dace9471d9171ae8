// Map payloads through the automap's reader, image drawing, queue, animation and paint: any
// bytes, at small and large cell sizes, while the view slides or stands still.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "panels/automap/automap_title.h"
#include "panels/automap/quor_automap_renderer.h"
#include "util/debug_log.h"

namespace {

glyph_table& block_font() {
  static glyph_table font;
  static bool made = false;
  if (!made) {
    for (int c = 33; c <= 126; c++) {
      glyph_coverage g;
      g.width = 2;
      g.height = 3;
      g.coverage.assign(6, 200);
      font.set((unsigned char)c, g);
    }
    made = true;
  }
  return font;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  debug_level = 0;
  if (size < 2) return 0;
  // First byte: cell size 5 or 7 and whether the payload splits into several maps; second: the
  // pointer position and the exits. Small cells keep each run short, so a brief run goes far
  // (the tests and the benchmark draw the big sizes).
  int cell = 5 + (data[0] & 1) * 2;
  bool split = data[0] & 0x80;
  quor_automap_renderer renderer(cell);
  renderer.set_connected(true);
  renderer.set_exits(data[1] * 4);
  std::string input(reinterpret_cast<const char*>(data + 2), size - 2);

  std::vector<std::string> maps;
  if (split) {
    size_t start = 0;
    for (size_t at = input.find(';'); at != std::string::npos && maps.size() < 8; at = input.find(';', start)) {
      maps.push_back(input.substr(start, at - start));
      start = at + 1;
    }
    maps.push_back(input.substr(start));
  } else {
    maps.push_back(input);
  }
  int w = renderer.view_size();
  // Painting covers every pixel, so the buffer is kept from run to run (fresh pages are slow).
  static std::vector<uint8_t> memory;
  memory.resize((size_t)w * w * 4);
  pixel_view view{memory.data(), w, w, w * 4};
  int px = (data[1] * 7) % (w + 20) - 10, py = (data[1] * 13) % (w + 20) - 10;
  for (size_t i = 0; i < maps.size(); i++) {
    renderer.map_payload(maps[i].data(), (int)maps[i].size());
    renderer.walkfail(maps[i].c_str());
    renderer.pointer_at(px, py, (i & 1) == 0);
    renderer.click(px, py);
    renderer.animation_step((int)(i & 3));
  }
  renderer.paint(view, &block_font());
  for (int i = 0; i < 400 && renderer.animation_step(i & 3); i++) {
  }
  renderer.paint(view, &block_font());

  // The title strip with the payload as the area name, on a panel of the renderer's size.
  static std::vector<uint8_t> panel_memory;
  panel_memory.resize((size_t)(w + 2) * (w + 23) * 4);
  pixel_view panel{panel_memory.data(), w + 2, w + 23, (w + 2) * 4};
  automap_title_look look;
  look.connected = true;
  look.area_name = maps.back().c_str();
  paint_automap_panel(panel, &block_font(), look);
  return 0;
}
