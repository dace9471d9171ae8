// The sky bar: a child window of the status bar that shows the sky model.
#pragma once

#include "display/wx/quor_embedded_window.h"
#include "panels/status_bar/sky_bar_model.h"

class quor_sky_bar : public quor_embedded_window {
 public:
  explicit quor_sky_bar(wxWindow* parent);

  // An accepted "skystate": the picture and the tooltip follow at once.
  void update(bool outdoors, bool sky_visible, bool overcast, int terrain, int minute);

  void resize_handler(bool changed) override;
  void repaint_internal(quor_bitmap* bitmap) override;

  const sky_bar_model& model() const { return sky; }

 private:
  sky_bar_model sky;
};
