// The border of the status panels and its flash: white sides (the inner left line grey) or, while
// the flash runs, all sides and the top in one colour that blinks white and black.
#pragma once

#include "display/animation_counter.h"
#include "display/pixel_view.h"

namespace status_border {

enum { flash_steps = 16, flash_step_ms = 200 };

// Sides as pixel_draw's frame flags; 0 draws nothing.
void draw(const pixel_view& view, int sides, const animation_counter& flash);

}  // namespace status_border
