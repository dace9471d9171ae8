/*
 * Passes everything to wxFrame, naming the window "quor frame " plus its title; above debug level
 * 1, logs a floating frame whose parent isn't the application's top window.
 */
#include "app/wx/quor_frame.h"

#include <wx/app.h>

#include "util/debug_log.h"

quor_frame::quor_frame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                       const wxSize& size, long style)
    : wxFrame(parent, id, title, position, size, style, wxString("quor frame ") + title) {
  if ((style & wxFRAME_FLOAT_ON_PARENT) && parent != wxTheApp->GetTopWindow() && debug_level > 1)
    debug_log("Warning in quor_frame() - frame created without main window as parent.\n");
}
