#include "panels/quor_soundpack.h"

#include "config/vconfig.h"
#include "net/tag_router.h"
#include "panels/panel_names.h"
#include "util/debug_log.h"

const char* quor_soundpack::name() const { return panel_names::soundpack; }

// Sounds the player switched off are ignored without a word in the log.
void quor_soundpack::attach(tag_router& tags, panel_services&) {
  tags.on("sound", [](const tag_data&) {
    if (!VConfig::instance().get_system_audio_enable()) return;
    if (debug_level > 1) debug_log("quor_soundpack::parse_audio_tag() - not built yet.\n");
  });
}
