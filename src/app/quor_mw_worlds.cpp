// The main frame's part in the world list: the Connect dialog from the File menu.
#include "app/connect_dialog.h"
#include "app/quor_mw.h"
#include "config/vconfig.h"

void quor_mw::connect_world_item() {
  VConfig& config = VConfig::instance();
  show_connect_dialog(
      this, config.worlds(),
      [this]() -> const char* {
        return connection().is_connected() ? "You are connected: disconnect first (File > Disconnect)." : nullptr;
      },
      [this](const world_entry& world) { coordinator.connect_world(world); },
      [&config]() { config.save_system_config_file(); });
}
