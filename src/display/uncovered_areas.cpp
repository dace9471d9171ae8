#include "display/uncovered_areas.h"

#include <algorithm>

namespace {

bool empty(const area_rect& r) { return r.width <= 0 || r.height <= 0; }

// Up to four pieces of r around the cover: the full-width bands above and below it, and the
// parts left and right of it in between.
void cut(const area_rect& r, const area_rect& cover, std::vector<area_rect>* out) {
  int left = std::max(r.x, cover.x), right = std::min(r.x + r.width, cover.x + cover.width);
  int top = std::max(r.y, cover.y), bottom = std::min(r.y + r.height, cover.y + cover.height);
  if (left >= right || top >= bottom) {
    out->push_back(r);
    return;
  }
  const area_rect pieces[] = {
      {r.x, r.y, r.width, top - r.y},
      {r.x, bottom, r.width, r.y + r.height - bottom},
      {r.x, top, left - r.x, bottom - top},
      {right, top, r.x + r.width - right, bottom - top},
  };
  for (const area_rect& piece : pieces)
    if (!empty(piece)) out->push_back(piece);
}

}  // namespace

std::vector<area_rect> uncovered_areas(const area_rect& area, const std::vector<area_rect>& covers) {
  std::vector<area_rect> left;
  if (empty(area)) return left;
  left.push_back(area);
  for (const area_rect& cover : covers) {
    if (empty(cover)) continue;
    std::vector<area_rect> next;
    for (const area_rect& r : left) cut(r, cover, &next);
    left.swap(next);
  }
  return left;
}
