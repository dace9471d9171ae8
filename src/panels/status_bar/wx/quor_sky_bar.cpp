/*
 * Draws the sky model inside the status bar and refreshes its tooltip and picture whenever the
 * controller reports a sky change.
 */
#include "panels/status_bar/wx/quor_sky_bar.h"

#include "display/wx/quor_bitmap.h"

// Until the first sky change, the tooltip is the generic one.
quor_sky_bar::quor_sky_bar(wxWindow* parent, const sky_bar_model& sky)
    : quor_embedded_window(parent, wxID_ANY, wxDefaultPosition, wxSize(20, 20), 0, "sky bar"), sky(sky) {
  SetToolTip("The current view of the sky is displayed here.");
}

void quor_sky_bar::sky_changed() {
  SetToolTip(sky.tooltip());
  schedule_redraw();
}

void quor_sky_bar::resize_handler(bool) { schedule_redraw(); }

void quor_sky_bar::repaint_internal(quor_bitmap* bitmap) { sky.paint(bitmap->pixels()); }
