/*
 * Gives widths and coverage for drawing text: ASCII comes from width and glyph, other characters
 * from the renderer, and anything it cannot draw from a box outline. Rendered clusters sit in a
 * least-recently-used cache keyed by their UTF-8 and bounded by cache_glyphs and cache_bytes,
 * while renderer advances sit in a separate map emptied whole when full. The cache is owned
 * through a pointer so that a move can hand it over and leave the source with a new empty one.
 */
#include "display/glyph_table.h"

#include <list>
#include <utility>
#include <unordered_map>

#include "display/text_chars.h"

namespace {

// C1 controls are never asked of the renderer: their width is the box's, and alone they draw as
// the box.
bool is_c1_control(uint32_t c) { return c >= 0x80 && c < 0xa0; }

struct cached {
  std::string key;
  glyph_coverage glyph;
};

}  // namespace

// order holds the entries, index finds an entry's list node by its key, and size counts coverage
// bytes plus key bytes over all entries.
struct glyph_table::glyph_cache {
  // Most recently used first.
  std::list<cached> order;
  std::unordered_map<std::string, std::list<cached>::iterator> index;
  size_t size = 0;
  std::string key_scratch;
  // Advances asked of the renderer; emptied when full (measuring is cheap next to rendering).
  std::unordered_map<uint32_t, int> widths;

  // Drops from the back, the least recently used, until both limits hold.
  void evict_to_fit() {
    // The newest entry always stays: it is about to be drawn.
    while (order.size() > 1 && (order.size() > (size_t)cache_glyphs || size > (size_t)cache_bytes)) {
      const cached& oldest = order.back();
      // Subtracts exactly what was added on insertion, so size stays the sum over the entries.
      size -= oldest.glyph.coverage.size() + oldest.key.size();
      index.erase(oldest.key);
      order.pop_back();
    }
  }
};

glyph_table::glyph_table() : cache(new glyph_cache) {}
glyph_table::~glyph_table() { delete cache; }

// The source gets a new empty cache, so its destructor still deletes a cache of its own and it
// stays usable.
glyph_table::glyph_table(glyph_table&& other) noexcept : renderer(other.renderer), cache(other.cache), box(std::move(other.box)) {
  for (int i = 0; i < table_size; i++) entries[i] = std::move(other.entries[i]);
  other.cache = new glyph_cache;
}

glyph_table& glyph_table::operator=(glyph_table&& other) noexcept {
  if (this == &other) return *this;
  for (int i = 0; i < table_size; i++) entries[i] = std::move(other.entries[i]);
  renderer = other.renderer;
  // Swapping leaves other holding this table's old cache, which its destructor deletes.
  std::swap(cache, other.cache);
  box = std::move(other.box);
  return *this;
}

size_t glyph_table::cached_glyphs() const { return cache ? cache->order.size() : 0; }
size_t glyph_table::cached_bytes() const { return cache ? cache->size : 0; }

int glyph_table::char_width(uint32_t c) { return drawn_width(c); }

// Zero-width marks give 0 before any lookup; other non-ASCII advances are asked once per code
// point. No renderer, a C1 control or an advance of 0 or less gives the box width.
int glyph_table::drawn_width(uint32_t c) const {
  if (c < 128) return width((unsigned char)c);
  if (text_chars::is_zero_width(c)) return 0;
  int w = 0;
  if (renderer && !is_c1_control(c)) {
    auto found = cache->widths.find(c);
    if (found != cache->widths.end()) {
      w = found->second;
    } else {
      w = renderer->advance(c);
      // Emptied whole instead of one entry at a time.
      if (cache->widths.size() >= (size_t)cache_glyphs) cache->widths.clear();
      cache->widths.emplace(c, w);
    }
  }
  return w > 0 ? w : replacement_box().width;
}

// Returns the width of the first character and sets end where its cluster ends, so marks after it
// add no width.
int glyph_table::text_char_width(const char* text, size_t length, size_t* end) const {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  if (length == 0) {
    *end = 0;
    return 0;
  }
  // Two ASCII bytes mean no mark follows the first, so its cluster is one byte; a following
  // non-ASCII byte could be a mark belonging to it.
  if (p[0] < 0x80 && (length == 1 || p[1] < 0x80)) {
    *end = 1;
    return width(p[0]);
  }
  uint32_t c;
  text_chars::decode(p, length, &c);
  *end = text_chars::cluster_end(p, length, 0);
  return drawn_width(c);
}

// Sized from the width of 'x' and the line height, at least 3 by 3, and rebuilt only when those
// change. Example: 8 by 16 gives an outline from x 1 to 6 and y 1 to 14; a side of 4 or less uses
// the cell's edges.
const glyph_coverage& glyph_table::replacement_box() const {
  int w = width((unsigned char)'x');
  int h = line_height();
  if (w < 3) w = 3;
  if (h < 3) h = 3;
  if (box.width == w && box.height == h) return box;
  // An outline one pixel inside the cell, so that neighbouring boxes stay apart.
  box.width = w;
  box.height = h;
  box.coverage.assign((size_t)w * h, 0);
  int left = w > 4 ? 1 : 0, right = w > 4 ? w - 2 : w - 1;
  int top = h > 4 ? 1 : 0, bottom = h > 4 ? h - 2 : h - 1;
  for (int x = left; x <= right; x++) {
    box.coverage[(size_t)top * w + x] = 255;
    box.coverage[(size_t)bottom * w + x] = 255;
  }
  for (int y = top; y <= bottom; y++) {
    box.coverage[(size_t)y * w + left] = 255;
    box.coverage[(size_t)y * w + right] = 255;
  }
  return box;
}

// Returns null for empty text and for clusters of only controls or zero-width marks, unless led by
// a C1 control.
const glyph_coverage* glyph_table::text_glyph(const char* text, int length) const {
  if (length <= 0) return nullptr;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  if (length == 1 && p[0] < 128) return glyph(p[0]);
  // The key is the character's UTF-8, invalid bytes turned into their Latin-1 characters.
  std::string& key = cache->key_scratch;
  key.clear();
  bool drawable = false;
  for (int i = 0; i < length;) {
    uint32_t c;
    i += text_chars::decode(p + i, (size_t)(length - i), &c);
    char utf8[4];
    key.append(utf8, (size_t)text_chars::encode(c, utf8));
    if (!text_chars::is_zero_width(c) && !is_c1_control(c) && c >= 32 && c != 127) drawable = true;
  }
  if (!drawable) {
    uint32_t first;
    text_chars::decode(p, (size_t)length, &first);
    return is_c1_control(first) ? &replacement_box() : nullptr;
  }
  if (!renderer) return &replacement_box();
  auto found = cache->index.find(key);
  if (found != cache->index.end()) {
    // A hit moves to the front, so it is evicted last.
    cache->order.splice(cache->order.begin(), cache->order, found->second);
    const glyph_coverage& g = found->second->glyph;
    return g.width > 0 && g.height > 0 ? &g : &replacement_box();
  }
  cached fresh;
  fresh.key = key;
  // A failed render, or coverage whose size is not width times height, is cached as an empty
  // glyph, so the renderer is not asked again and the box is shown.
  if (!renderer->render(fresh.key, &fresh.glyph) || fresh.glyph.width <= 0 || fresh.glyph.height <= 0 ||
      fresh.glyph.coverage.size() != (size_t)fresh.glyph.width * (size_t)fresh.glyph.height)
    fresh.glyph = glyph_coverage();
  cache->size += fresh.glyph.coverage.size() + fresh.key.size();
  cache->order.push_front(std::move(fresh));
  // The map's key is taken from the stored entry after the move.
  cache->index[cache->order.front().key] = cache->order.begin();
  // Eviction never removes the newest entry, so the glyph returned below is still cached.
  cache->evict_to_fit();
  const glyph_coverage& g = cache->order.front().glyph;
  return g.width > 0 && g.height > 0 ? &g : &replacement_box();
}
