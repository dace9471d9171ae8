// One channel's text page: the text display of the main window, whose frame opens toward the
// page's tab so that tab and page join.
#pragma once

#include "display/wx/quor_ansi_display.h"

class quor_channel_display : public quor_ansi_display {
 public:
  quor_channel_display(wxWindow* parent, const quor_font* font, const wxString& name, wxWindow* tab)
      : quor_ansi_display(parent, font, name), tab(tab) {}

 protected:
  void top_line_gap(int* gap_left, int* gap_right) const override;

 private:
  wxWindow* tab;
};
