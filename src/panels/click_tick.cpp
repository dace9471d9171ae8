#include "panels/click_tick.h"

#include "util/debug_log.h"

// The synthesised tick belongs to the audio output; until that is wired in, the press is logged.
void start_click_tick() {
  if (debug_level > 2) debug_log("click tick sound\n");
}
