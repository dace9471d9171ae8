// The main frame's part in the world list: the Connect dialog from the File menu.
#include <cstdlib>

#include "app/client_context.h"
#include "app/wx/connect_dialog.h"
#include "app/wx/quor_mw.h"
#include "config/vconfig.h"

void quor_mw::connect_world_item() {
  VConfig& config = context.settings;
  show_connect_dialog(
      this, config.worlds(),
      [this]() -> const char* {
        return connection().is_connected() ? "You are connected: disconnect first (File > Disconnect)." : nullptr;
      },
      [this](const world_entry& world) { coordinator.connect_world(world); },
      [&config]() { config.save_system_config_file(); });
}

// Only a first start with nothing chosen: no server on the command line or in the environment,
// not started by the game's launcher, no world and no character used before. The game's own
// start never meets the dialog.
bool quor_mw::should_offer_worlds_at_start() const {
  VConfig& config = context.settings;
  const char* environment = getenv("VANDREL_GAME_SERVER");
  return context.options.server.empty() && !(environment && *environment) &&
         context.options.launcher_version.empty() &&
         config.worlds().last_used().empty() && !config.get_name()[0];
}
