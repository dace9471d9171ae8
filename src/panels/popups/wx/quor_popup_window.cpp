/*
 * Builds a popup's floating tool window around one text display and routes its close box and
 * resizing to that display and its owner. The constructor sets the display up from the
 * definition's flags, close_handler defers to close_requested, and size_handler keeps the display
 * filling the client area.
 */
#include "panels/popups/wx/quor_popup_window.h"
#include "app/wx/toolkit_text.h"

#include <algorithm>

#include "util/debug_log.h"

wxBEGIN_EVENT_TABLE(quor_popup_window, quor_frame)
  EVT_CLOSE(quor_popup_window::close_handler)
  EVT_SIZE(quor_popup_window::size_handler)
wxEND_EVENT_TABLE()

namespace {

wxString from_bytes(const std::string& text) { return toolkit_string(text); }

}  // namespace

quor_popup_window::quor_popup_window(wxWindow* main_frame, const popup_definition& definition, const quor_font* font)
    : quor_frame(main_frame, wxID_ANY, from_bytes(definition.title), wxDefaultPosition, wxSize(100, 100),
                 wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER |
                     wxFRAME_FLOAT_ON_PARENT | wxFRAME_TOOL_WINDOW),
      text(new quor_ansi_display(this, font, from_bytes(definition.title + " display"))),
      redirected(*text) {
  SetName(from_bytes("popup window " + definition.title));
  SetBackgroundColour(*wxBLACK);
  // The server refills the window; the player never needs it to stay put while text arrives.
  text->scroll.never_hold = true;
  text->textctrl->store.top_down = true;
  text->set_border_shown(false);
  if (definition.noscroll) text->set_scrollbar_shown(false);
  if (definition.nowrap) text->set_wrapping(false);
}

void quor_popup_window::show_window() {
  if (IsIconized()) Iconize(false);
  Show(true);
}

void quor_popup_window::close_handler(wxCloseEvent& event) {
  // Vetoing keeps the frame alive, so whoever set close_requested decides what closing means. A
  // close that cannot be vetoed still runs the callback.
  if (event.CanVeto()) event.Veto();
  if (close_requested) {
    close_requested();
    return;
  }
  if (debug_level > 0) debug_log("Error in quor_popup_window::close_handler(), no controller?\n");
  Hide();
}

void quor_popup_window::size_handler(wxSizeEvent&) {
  wxSize client = GetClientSize();
  // The height never drops below 24 pixels, so a window dragged down to a sliver still gives the
  // display room. For example, a client area of 300 by 10 gives the display 300 by 24.
  text->set_geometry(0, 0, client.GetWidth(), std::max(client.GetHeight(), 24));
}
