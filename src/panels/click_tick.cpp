#include "panels/click_tick.h"

#include "audio/quor_audio_object.h"
#include "util/debug_log.h"

void start_click_tick() {
  if (debug_level > 2) debug_log("click tick sound\n");
  // The mixer owns the source from here on; with sounds off it is deleted at once.
  new quor_audio_noise_tick;
}
