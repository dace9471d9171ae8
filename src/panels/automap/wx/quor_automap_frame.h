// The floating tool window that holds the automap while it is not docked. Closing it hides the
// map, as the "&Automap" item does.
#pragma once

#include "app/wx/quor_frame.h"

class quor_automap_frame : public quor_frame {
 public:
  explicit quor_automap_frame(wxWindow* main_frame);

 private:
  void close_handler(wxCloseEvent& event);
  void move_handler(wxMoveEvent& event);

  wxDECLARE_EVENT_TABLE();
};
