/*
 * Builds each quit or disconnect dialog from its 8-bit title with the default style.
 */
#include "app/quor_dialogs.h"

quor_dialog::quor_dialog(wxWindow* parent, const char* title)
    : wxDialog(parent, wxID_ANY, wxString::From8BitData(title), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE) {}
