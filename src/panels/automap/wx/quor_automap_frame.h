// The floating tool window that holds the automap while it is not docked. Closing it hides the
// map, as the "&Automap" item does.
#pragma once

#include <functional>

#include "app/wx/quor_frame.h"

class quor_automap_frame : public quor_frame {
 public:
  // closed: the player closed it; moved: the player moved it to (x, y).
  quor_automap_frame(wxWindow* main_frame, std::function<void()> closed, std::function<void(int, int)> moved);

 private:
  void close_handler(wxCloseEvent& event);
  void move_handler(wxMoveEvent& event);

  std::function<void()> closed;
  std::function<void(int, int)> moved;

  wxDECLARE_EVENT_TABLE();
};
