// The automap's picture window inside the panel: paints the renderer and passes it the pointer.
#pragma once

#include <functional>

#include "display/wx/quor_embedded_window.h"

class quor_automap_renderer;

class automap_renderer_window : public quor_embedded_window {
 public:
  // walk: sends a clicked direction's word as a command.
  automap_renderer_window(wxWindow* parent, const wxString& name, quor_automap_renderer& model,
                          std::function<void(const char*)> walk);

  void resize_handler(bool) override {}
  void repaint_internal(quor_bitmap* bitmap) override;

 private:
  void mouse_handler(wxMouseEvent& event);

  quor_automap_renderer& model;
  std::function<void(const char*)> walk;

  wxDECLARE_EVENT_TABLE();
};
