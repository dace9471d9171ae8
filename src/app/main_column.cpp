/*
 * Finds the main column's left and right edges by running the frame's own layout over requests for
 * the panels the settings turn on.
 */
#include "app/main_column.h"

#include <vector>

#include "app/frame_layout.h"

main_column main_column_edges(int width, const main_column_settings& s) {
  // The side panels' heights do not move the main column's edges; any will do.
  const int height = 728;
  // The status bar goes first, so placed[0] is a main-column panel and its x and width give the
  // column's edges. Panels that are turned off add no request.
  std::vector<layout_request> requests = {{layout_slot::status_bar, 0, 10}};
  if (s.direction_buttons) requests.push_back({layout_slot::right_top, 0, 0});
  if (s.hint_buttons) requests.push_back({layout_slot::right_fill, 0, 0});
  if (s.automap_docked_and_shown) requests.push_back({layout_slot::left_first, s.automap_width, 100});
  if (s.group_display) requests.push_back({layout_slot::left_second, 0, 100});
  std::vector<panel_placement> placed = lay_out_panels(width, height, s.layout, requests);
  return {placed[0].x, placed[0].x + placed[0].width};
}
