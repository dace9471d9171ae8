#include "app/wx/reader_shell.h"

#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include "panels/panel_services.h"
#include "panels/input/wx/quor_line_edit.h"
#include "util/debug_log.h"

reader_text_view::reader_text_view(wxWindow* parent, screen_reader& reader, panel_services& services)
    : wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                 // Unwrapped lines cost GTK far less to lay out, and a screen reader reads by line.
                 wxTE_MULTILINE | wxTE_READONLY | wxTE_NOHIDESEL | wxTE_DONTWRAP, wxDefaultValidator, "Game text"),
      reader(reader),
      services(services) {
  Bind(wxEVT_KEY_DOWN, &reader_text_view::key_down_handler, this);
}

void reader_text_view::key_down_handler(wxKeyEvent& event) {
  input_key key = line_edit_input_key(event);
  if (reader.key(key)) return;
  // A read-only GTK text view takes no typed text (no character event comes), so the character
  // is made from the key: it goes, with the focus, to the command line.
  wxChar typed = event.GetUnicodeKey();
  if (typed >= 32 && typed != 127 && !key.ctrl && !key.alt && !key.meta && services.type_into_input) {
    if (typed >= 'A' && typed <= 'Z' && key.shift == wxGetKeyState(WXK_CAPITAL)) typed = typed - 'A' + 'a';
    services.type_into_input(std::wstring(1, (wchar_t)typed));
    return;
  }
  if (key.code == key_escape && services.focus_input) return services.focus_input();
  // Enter sends what the command line holds, as it would there.
  if ((key.code == key_enter || key.code == key_kp_enter) && services.type_into_input) {
    services.type_into_input(L"\n");
    return;
  }
  event.Skip();
}

reader_shell::reader_shell(wxTopLevelWindow* frame, screen_reader& reader, panel_services& services, int kept_lines)
    : frame(frame), kept_lines(kept_lines) {
  view = new reader_text_view(frame, reader, services);
  set_accessible_name(view, "Game text", "The game's text, newest line last. Type to return to the command line.");
  status_bar = new wxPanel(frame, wxID_ANY, wxDefaultPosition, wxSize(1, 1));
  notification = new wxStaticText(status_bar, wxID_ANY, wxEmptyString, wxPoint(0, 0), wxSize(1, 1));
  announcer = std::make_unique<notification_announcer>(status_bar, notification);
  view->Hide();
  status_bar->Hide();
}

void reader_shell::place(int x, int y, int width, int height) {
  if (!visible) return;
  view->SetSize(x, y, width, height > 2 ? height - 1 : height);
  status_bar->SetSize(x, y + height - 1, 1, 1);
}

void reader_shell::mirror_clear() { clear_text_view(view); }

void reader_shell::mirror_append(const std::string& text) { append_to_text_view(view, utf8_text(text), kept_lines); }

void reader_shell::show_mirror(bool shown) {
  visible = shown;
  view->Show(shown);
  status_bar->Show(shown);
  if (!shown && view->HasFocus() && frame) frame->SetFocus();
}

void reader_shell::focus_mirror() {
  if (visible) view->SetFocus();
}

void reader_shell::announce(const std::string& text) { announcer->announce(utf8_text(text)); }

bool reader_shell::window_focused() { return frame && frame->IsActive(); }
