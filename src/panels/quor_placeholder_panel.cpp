/*
 * Creates each placeholder as a hidden 1 by 1 window and logs the operations its subclasses do not
 * yet perform.
 */
#include "panels/quor_placeholder_panel.h"

#include "util/debug_log.h"

quor_placeholder_panel::quor_placeholder_panel(wxWindow* parent, const char* window_name, const char* class_name)
    : quor_embedded_window(parent, wxID_ANY, wxDefaultPosition, wxSize(1, 1), 0, window_name),
      window_name(window_name),
      class_name(class_name) {
  Hide();
}

void quor_placeholder_panel::not_built(const char* operation) const {
  if (debug_level > 1) debug_log("%s::%s() - not built yet.\n", class_name, operation);
}
