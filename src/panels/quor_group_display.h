// The group display: one line of bars per group member.
// Its drawing is not built yet: a placeholder window that logs what reaches it. Its placement is
// real: the frame's left column in the left layouts, inside the main text in the embedded one.
#pragma once

#include "panels/quor_placeholder_panel.h"

class quor_main_window;

class quor_group_display : public quor_placeholder_panel {
 public:
  quor_group_display(wxWindow* frame, quor_main_window* text_window);
  void attach(tag_router& tags, panel_services& services) override;
  void on_connection(connection_event event) override;
  void on_setting(const char* element, int value) override;
  layout_request wanted() const override;
  void place(int x, int y, int width, int height) override;

 private:
  void apply_placement();

  wxWindow* frame;
  quor_main_window* text_window;
};
