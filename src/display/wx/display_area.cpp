/*
 * Reads the client area of the display holding a window, or of the first display when none is
 * found, and substitutes 640 by 480 for sizes under 1.
 */
#include "display/wx/display_area.h"

#include <wx/display.h>

display_area display_area_of(const wxWindow* window) {
  int index = window ? wxDisplay::GetFromWindow(window) : wxNOT_FOUND;
  wxDisplay display(index == wxNOT_FOUND ? 0u : (unsigned)index);
  wxRect client = display.GetClientArea();
  return {client.GetWidth(), client.GetHeight()};
}

display_area usable_area(display_area reported) {
  return {reported.width < 1 ? 640 : reported.width, reported.height < 1 ? 480 : reported.height};
}
