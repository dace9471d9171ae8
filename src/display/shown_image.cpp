/*
 * Keeps a copy of the last image shown and returns the span of rows that differ from it. The rows
 * in that span are copied in, so the next call compares against what was sent.
 */
#include "display/shown_image.h"

#include <cstring>

bool shown_image::row_equal(const pixel_view& now, int y) const {
  size_t row_bytes = (size_t)width * pixel_view::bytes_per_pixel;
  // Compares with the stored width, which equals now's width once take_changes has passed its size
  // check; the copy is packed rows, without now's stride.
  return memcmp(copy.data() + (size_t)y * row_bytes, now.at(0, y), row_bytes) == 0;
}

void shown_image::keep_rows(const pixel_view& now, int first, int end) {
  size_t row_bytes = (size_t)now.width * pixel_view::bytes_per_pixel;
  for (int y = first; y < end; y++) memcpy(copy.data() + (size_t)y * row_bytes, now.at(0, y), row_bytes);
}

shown_image::rows shown_image::take_changes(const pixel_view& now) {
  rows changed;
  // An empty view leaves nothing shown, so the next real image counts wholly as changed.
  if (!now.pixels || now.width <= 0 || now.height <= 0) {
    forget();
    return changed;
  }
  if (now.width != width || now.height != height) {
    copy.resize((size_t)now.width * now.height * pixel_view::bytes_per_pixel);
    width = now.width;
    height = now.height;
    keep_rows(now, 0, height);
    changed.end = height;
    return changed;
  }
  // From both ends towards the middle: a scrolled window differs at once at both ends, a
  // changed prompt line only near the bottom.
  int first = 0;
  while (first < height && row_equal(now, first)) first++;
  // All rows are equal: the returned span is empty.
  if (first == height) return changed;
  int end = height;
  while (end > first + 1 && row_equal(now, end - 1)) end--;
  keep_rows(now, first, end);
  changed.first = first;
  changed.end = end;
  return changed;
}
