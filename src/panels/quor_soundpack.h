// The soundpack: the "sound" tag's sounds. Not built yet: it logs what reaches it. It draws
// nothing, so it joins the panel list without a window.
#pragma once

#include "panels/panel.h"

class quor_soundpack : public panel {
 public:
  const char* name() const override;
  void attach(tag_router& tags, panel_services& services) override;
};
