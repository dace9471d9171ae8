/*
 * Computes pixel rectangles for panels in a W by H frame from requests that each give a slot and a
 * size. A free rectangle (L, R, T, B) is shrunk step by step: the right column first, then the
 * left column for layouts 1 and 2, then the bottom bar, then the main column stacked from the
 * bottom up. Last come the channel strip at the top, sized as a percentage, and the main text
 * filling what remains. The result is indexed like the requests. Only the first request for each
 * slot is placed; later ones keep their value-initialised entries.
 */
#include "app/frame_layout.h"

#include <algorithm>

namespace {

const int right_column_width = 97;
const int right_column_space = 101;
const int direction_height = 130;
const int left_column_width = 160;
const int left_column_space = 164;
const int bottom_bar_height = 46;

class layout_pass {
 public:
  // result starts with one value-initialised entry per request, in the same order.
  layout_pass(const std::vector<layout_request>& requests) : requests(requests), result(requests.size()) {}

  // The first request for the slot, or -1.
  int find(layout_slot slot) const {
    for (size_t i = 0; i < requests.size(); i++)
      if (requests[i].slot == slot) return (int)i;
    return -1;
  }
  const layout_request& request(int index) const { return requests[index]; }
  void put(int index, int x, int y, int width, int height) {
    if (index < 0) return;
    // An index of -1 (slot not requested) is skipped, and every size is raised to at least 1
    // pixel.
    result[index] = {true, x, y, std::max(width, 1), std::max(height, 1)};
  }
  std::vector<panel_placement> take() { return std::move(result); }

 private:
  const std::vector<layout_request>& requests;
  std::vector<panel_placement> result;
};

}  // namespace

std::vector<panel_placement> lay_out_panels(int W, int H, int layout, const std::vector<layout_request>& requests) {
  layout_pass pass(requests);
  int L = 0, R = W, T = 0, B = H;

  int direction = pass.find(layout_slot::right_top);
  int hints = pass.find(layout_slot::right_fill);
  if (direction >= 0 || hints >= 0) {
    // The right column takes 101 pixels. Its panels are 97 wide, with 2-pixel margins.
    R = W - right_column_space;
    int y = 2;
    if (direction >= 0) {
      pass.put(direction, R + 2, 2, right_column_width, direction_height);
      y = direction_height + 4;
    }
    // Worked example: with H = 600 and direction buttons present, y = 134 and the hints get a
    // height of 466.
    pass.put(hints, R + 2, y, right_column_width, H - y);
  }

  int fixed_bar = pass.find(layout_slot::bottom_bar_fixed);
  int fill_bar = pass.find(layout_slot::bottom_bar_fill);
  bool bottom_bar = fixed_bar >= 0 || fill_bar >= 0;

  int first = pass.find(layout_slot::left_first);
  int second = pass.find(layout_slot::left_second);
  // Layout 1 stacks the left column from the top down, layout 2 from the bottom up. Any other
  // layout leaves no left column.
  if (layout == 1 || layout == 2) {
    int column = left_column_width;
    if (layout == 1) {
      int y = 2;
      if (first >= 0) {
        const layout_request& r = pass.request(first);
        // The column width comes from the first panel's request. The second panel uses that width,
        // or 160 when there is no first panel.
        column = r.width;
        pass.put(first, 2, 2, r.width, r.height);
        y += r.height + 10;
      }
      if (second >= 0) pass.put(second, 2, y, column, pass.request(second).height);
    } else {
      int y = H - 2;
      if (first >= 0) {
        const layout_request& r = pass.request(first);
        column = r.width;
        y -= r.height;
        pass.put(first, 2, y, r.width, r.height);
        y -= 10;
      } else if (bottom_bar) {
        // With no first panel in layout 2, the second panel sits above the bottom bar: 46 for the
        // bar plus a 2-pixel margin.
        y = H - 48;
      }
      if (second >= 0) {
        int g = pass.request(second).height;
        y -= g;
        pass.put(second, 2, y, column, g);
      }
    }
    if (first >= 0)
      L = pass.request(first).width + 4;
    else if (second >= 0)
      L = left_column_space;
  }
  // Keeps R above L, so R - L is at least 1.
  if (L >= R) R = L + 1;

  if (bottom_bar) {
    B = H - bottom_bar_height;
    int x = L;
    if (fixed_bar >= 0) {
      int width = pass.request(fixed_bar).width;
      pass.put(fixed_bar, x, B, width, bottom_bar_height);
      x += width;
    }
    // The fill bar runs from after the fixed bar to the frame's right edge.
    pass.put(fill_bar, x, B, W - x, bottom_bar_height);
  }
  // The main column from the bottom up.
  for (layout_slot slot : {layout_slot::status_bar, layout_slot::input, layout_slot::status_display}) {
    int index = pass.find(slot);
    if (index < 0) continue;
    B -= pass.request(index).height;
    pass.put(index, L, B, R - L, pass.request(index).height);
  }
  int channel = pass.find(layout_slot::channel_strip);
  if (channel >= 0) {
    // The request's height is a percentage of the height left. For example, B - T = 500 with a
    // height of 30 gives 150 pixels.
    int c = (B - T) * pass.request(channel).height / 100;
    pass.put(channel, L, T, R - L, c);
    T += c;
  }
  // The main text takes whatever space remains.
  pass.put(pass.find(layout_slot::main_text), L, T, R - L, B - T);
  return pass.take();
}
