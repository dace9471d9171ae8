// Attaches a panel the way the frame does, with the process-wide settings; the keys it binds are
// not pressed here.
#pragma once

#include "config/vconfig.h"
#include "panels/panel.h"
#include "panels/panel_keys.h"

inline void attach_for_test(panel& joining, tag_router& tags, panel_services& services) {
  panel_keys keys;
  panel_context context{tags, services, VConfig::instance(), keys};
  joining.attach(context);
}
