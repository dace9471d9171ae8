/*
 * Draws the status panels' border; while a flash runs, the given sides and the top blink white and
 * black.
 */
#include "panels/status_border.h"

#include "display/pixel_draw.h"

namespace status_border {

void draw(const pixel_view& view, int sides, const animation_counter& flash) {
  // With no sides, nothing is drawn even during a flash.
  if (!sides) return;
  if (flash.active()) {
    quor_rgb color = flash.phase() ? color_white : color_black;
    pixel_draw::frame(view, view.width, view.height, sides | pixel_draw::frame_top, &color);
    return;
  }
  pixel_draw::frame(view, view.width, view.height, sides, nullptr);
}

}  // namespace status_border
