// The server-defined popup windows and their button bar.
// Its drawing is not built yet: a placeholder window that logs what reaches it.
#pragma once

#include "panels/quor_placeholder_panel.h"

class quor_popup_manager : public quor_placeholder_panel {
 public:
  explicit quor_popup_manager(wxWindow* parent);
  void attach(tag_router& tags, panel_services& services) override;
  void on_connection(connection_event event) override;
  layout_request wanted() const override;
  void flash() override { not_built("start_flash"); }
};
