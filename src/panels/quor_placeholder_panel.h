// A panel whose drawing is not built yet: a real, hidden window that takes the place the layout
// gives it and draws nothing, with a log line for each operation that reaches it.
#pragma once

#include "display/quor_embedded_window.h"
#include "panels/panel.h"

class quor_placeholder_panel : public quor_embedded_window, public panel {
 public:
  quor_placeholder_panel(wxWindow* parent, const char* window_name, const char* class_name);

  const char* name() const override { return window_name; }
  void place(int x, int y, int width, int height) override { set_geometry(x, y, width, height); }
  void hide() override { Hide(); }
  void resize_handler(bool) override {}
  void repaint_internal(quor_bitmap*) override {}

 protected:
  // Logs "CLASS::OPERATION() - not built yet." at the warning level.
  void not_built(const char* operation) const;

 private:
  const char* window_name;
  const char* class_name;
};
