// The tabbed channel window that diverted channel text goes to.
// Its drawing is not built yet: a placeholder window that logs what reaches it; channel text
// stays in the main text until it is.
#pragma once

#include "panels/quor_placeholder_panel.h"

class quor_channel_window : public quor_placeholder_panel {
 public:
  explicit quor_channel_window(wxWindow* parent);
  void attach(tag_router& tags, panel_services& services) override;
  void on_connection(connection_event event) override;
  layout_request wanted() const override;

 private:
  bool playing = false;
};
