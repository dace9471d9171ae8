// The toolkit side of screen-reader mode: the native text view that mirrors the main text, the
// status-bar notification that announces new lines, and the window focus the mode asks about.
#pragma once

#include <memory>
#include <wx/textctrl.h>

#include "display/wx/accessibility_gtk.h"
#include "reader/screen_reader.h"

class wxPanel;
class wxStaticText;
class wxTopLevelWindow;
struct panel_services;

// The mirror: read-only; the mode's keys work in it, and typing goes to the command line with
// the typed character.
class reader_text_view : public wxTextCtrl {
 public:
  reader_text_view(wxWindow* parent, screen_reader& reader, panel_services& services);

 private:
  void key_down_handler(wxKeyEvent& event);

  screen_reader& reader;
  panel_services& services;
};

class reader_shell : public reader_outputs {
 public:
  reader_shell(wxTopLevelWindow* frame, screen_reader& reader, panel_services& services, int kept_lines);

  bool shown() const { return visible; }
  // The text view's place (the bottom of the main text's); the notification sits under it.
  void place(int x, int y, int width, int height);

  void mirror_clear() override;
  void mirror_append(const std::string& text) override;
  void show_mirror(bool shown) override;
  void focus_mirror() override;
  void announce(const std::string& text) override;
  bool window_focused() override;

 private:
  wxTopLevelWindow* frame;
  reader_text_view* view;
  wxPanel* status_bar;
  wxStaticText* notification;
  std::unique_ptr<notification_announcer> announcer;
  int kept_lines;
  bool visible = false;
};
