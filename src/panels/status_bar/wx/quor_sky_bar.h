// The sky bar: a child window of the status bar that shows the sky model its controller keeps.
#pragma once

#include "display/wx/quor_embedded_window.h"
#include "panels/status_bar/sky_bar_model.h"

class quor_sky_bar : public quor_embedded_window {
 public:
  quor_sky_bar(wxWindow* parent, const sky_bar_model& sky);

  // An accepted "skystate": the picture and the tooltip follow at once.
  void sky_changed();

  void resize_handler(bool changed) override;
  void repaint_internal(quor_bitmap* bitmap) override;

 private:
  const sky_bar_model& sky;
};
