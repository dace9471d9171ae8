/*
 * Opens the page's top line under its tab, measured from the page; a missing or hidden tab opens
 * none.
 */
#include "panels/channel_window/wx/quor_channel_display.h"

void quor_channel_display::top_line_gap(int* gap_left, int* gap_right) const {
  *gap_left = *gap_right = 0;
  if (!tab || !tab->IsShown()) return;
  *gap_left = tab->GetPosition().x - GetPosition().x;
  *gap_right = *gap_left + tab->GetSize().GetWidth();
}
