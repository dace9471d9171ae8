// One server-defined popup window: a floating tool window around one text display, the same
// display the main text uses. Its close box closes it the way its button does.
#pragma once

#include <functional>

#include "app/wx/quor_frame.h"
#include "panels/popups/wx/ansi_display_redirect.h"
#include "panels/popups/popup_definition.h"

class quor_font;

class quor_popup_window : public quor_frame {
 public:
  quor_popup_window(wxWindow* main_frame, const popup_definition& definition, const quor_font* font);

  quor_ansi_display* display() { return text; }
  redirect_display& redirect() { return redirected; }
  // Showing a minimised window restores it first.
  void show_window();
  // The close box; without one the window only hides.
  std::function<void()> close_requested;

 private:
  void close_handler(wxCloseEvent& event);
  void size_handler(wxSizeEvent& event);

  quor_ansi_display* text;
  ansi_display_redirect redirected;

  wxDECLARE_EVENT_TABLE();
};
