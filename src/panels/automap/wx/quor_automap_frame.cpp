#include "panels/automap/wx/quor_automap_frame.h"

wxBEGIN_EVENT_TABLE(quor_automap_frame, quor_frame)
  EVT_CLOSE(quor_automap_frame::close_handler)
  EVT_MOVE(quor_automap_frame::move_handler)
wxEND_EVENT_TABLE()

quor_automap_frame::quor_automap_frame(wxWindow* main_frame, std::function<void()> closed,
                                       std::function<void(int, int)> moved)
    : quor_frame(main_frame, wxID_ANY, "Vandrel Map", wxDefaultPosition, wxSize(20, 20),
                 wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX | wxFRAME_FLOAT_ON_PARENT |
                     wxFRAME_TOOL_WINDOW),
      closed(std::move(closed)),
      moved(std::move(moved)) {
  SetBackgroundColour(*wxBLACK);
}

// The frame stays; the setting hides it (and the map panel listens to the setting).
void quor_automap_frame::close_handler(wxCloseEvent& event) {
  if (event.CanVeto()) event.Veto();
  closed();
  Hide();
}

// Where the player leaves it is kept for the next start; moves while hidden are the program's own.
void quor_automap_frame::move_handler(wxMoveEvent& event) {
  event.Skip();
  if (!IsShown()) return;
  wxPoint at = GetPosition();
  moved(at.x, at.y);
}
