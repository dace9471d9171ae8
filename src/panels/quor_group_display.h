// The group display: one line of bars per group member.
// Its drawing is not built yet: a placeholder window that logs what reaches it.
#pragma once

#include "panels/quor_placeholder_panel.h"

class quor_group_display : public quor_placeholder_panel {
 public:
  explicit quor_group_display(wxWindow* parent);
  void attach(tag_router& tags, panel_services& services) override;
  void on_connection(connection_event event) override;
  layout_request wanted() const override;
};
