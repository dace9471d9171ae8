/*
 * Adapts a wxTextCtrl to the client's command_line_editor. Key-down, key-up and wheel events are
 * turned into the client's key codes and handed to the editor, which calls back through the
 * command_editor_view methods to read and change the text, cursor and selection. Paste goes
 * through the client's clipboard code instead of the control's own. The styling keeps the control
 * black, with white text, or black text while input is hidden.
 */
#include "panels/input/wx/quor_line_edit.h"

#include "app/wx/app_globals.h"
#include "app/wx/toolkit_text.h"
#include "display/wx/clipboard.h"
#include "display/wx/quor_font.h"
#include "util/debug_log.h"

wxBEGIN_EVENT_TABLE(quor_line_edit, wxTextCtrl)
  EVT_KEY_DOWN(quor_line_edit::key_down_handler)
  EVT_KEY_UP(quor_line_edit::key_up_handler)
  EVT_TEXT_PASTE(wxID_ANY, quor_line_edit::pasteEvent)
  EVT_MOUSEWHEEL(quor_line_edit::wheel_handler)
wxEND_EVENT_TABLE()

int line_edit_key_code(int code) {
  // Maps F keys by their offset from F1: F3 gives key_f1 + 2.
  if (code >= WXK_F1 && code <= WXK_F12) return key_f1 + (code - WXK_F1);
  switch (code) {
    case WXK_BACK: return key_backspace;
    case WXK_RETURN: return key_enter;
    case WXK_ESCAPE: return key_escape;
    case WXK_LEFT: return key_left;
    case WXK_UP: return key_up;
    case WXK_RIGHT: return key_right;
    case WXK_DOWN: return key_down;
    case WXK_HOME: return key_home;
    case WXK_END: return key_end;
    case WXK_PAGEUP: return key_page_up;
    case WXK_PAGEDOWN: return key_page_down;
    case WXK_NUMPAD_ENTER: return key_kp_enter;
    // The keypad reports its digits with Num Lock on and its cursor keys with it off.
    case WXK_NUMPAD7:
    case WXK_NUMPAD_HOME: return key_kp_home;
    case WXK_NUMPAD8:
    case WXK_NUMPAD_UP: return key_kp_up;
    case WXK_NUMPAD9:
    case WXK_NUMPAD_PAGEUP: return key_kp_page_up;
    case WXK_NUMPAD4:
    case WXK_NUMPAD_LEFT: return key_kp_left;
    case WXK_NUMPAD5:
    case WXK_NUMPAD_BEGIN: return key_kp_begin;
    case WXK_CLEAR: return key_clear;
    case WXK_NUMPAD6:
    case WXK_NUMPAD_RIGHT: return key_kp_right;
    case WXK_NUMPAD1:
    case WXK_NUMPAD_END: return key_kp_end;
    case WXK_NUMPAD2:
    case WXK_NUMPAD_DOWN: return key_kp_down;
    case WXK_NUMPAD3:
    case WXK_NUMPAD_PAGEDOWN: return key_kp_page_down;
    case WXK_NUMPAD_ADD:
    case WXK_ADD: return key_kp_add;
    case WXK_NUMPAD_SUBTRACT:
    case WXK_SUBTRACT: return key_kp_subtract;
    default: break;
  }
  // Printable ASCII passes through with letters upper-cased ('q' gives 'Q'). Anything else
  // unmapped becomes key_other.
  if (code >= 32 && code <= 126) return code >= 'a' && code <= 'z' ? code - 'a' + 'A' : code;
  return key_other;
}

quor_line_edit::quor_line_edit(wxWindow* parent, const wxString& name, command_editor_frame& frame)
    : wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                 wxTE_MULTILINE | wxTE_RICH2 | wxTE_PROCESS_ENTER | wxTE_NOHIDESEL | wxBORDER_NONE,
                 wxDefaultValidator, name + " input window"),
      editor(*this, frame) {
  set_font();
}

void quor_line_edit::apply_style(bool hidden) {
  wxColour text_colour = hidden ? *wxBLACK : *wxWHITE;
  SetBackgroundColour(*wxBLACK);
  SetForegroundColour(text_colour);
  wxTextAttr style(text_colour, *wxBLACK);
  // With no text font loaded, only the colours change.
  if (text_font) style.SetFont(*text_font);
  SetDefaultStyle(style);
  // Restyles what is already typed, so switching password mode recolours the existing text too.
  if (GetLastPosition() > 0) SetStyle(0, GetLastPosition(), style);
}

void quor_line_edit::set_hidden_input(bool on) {
  editor.history().set_hidden_input(on);
  apply_style(on);
}

void quor_line_edit::set_font() {
  apply_style(false);
  if (text_font) SetFont(*text_font);
  apply_style(false);
}

// ChangeValue, unlike SetValue, sends no text-changed event.
void quor_line_edit::clear_input() { ChangeValue(wxEmptyString); }

std::wstring quor_line_edit::get_text() { return GetValue().ToStdWstring(); }

void quor_line_edit::set_text(const std::wstring& text) {
  ChangeValue(wxString(text));
  // Puts the cursor after the new text, for example a line recalled from history.
  SetInsertionPointEnd();
}

void quor_line_edit::copy_selection() { set_clipboard_data(client_text(GetStringSelection())); }

void quor_line_edit::manual_clipboard_paste() {
  if (debug_level > 1) debug_log("quor_line_edit::manual_clipboard_paste()\n");
  std::string text;
  // An unreadable clipboard pastes nothing.
  if (!get_clipboard_data(&text)) return;
  wxString pasted = toolkit_string(text);
  long from = 0, to = 0;
  GetSelection(&from, &to);
  // An empty selection inserts at the cursor. Otherwise the pasted text replaces the selection.
  if (from == to)
    WriteText(pasted);
  else
    Replace(from, to, pasted);
}

void quor_line_edit::pasteEvent(wxClipboardTextEvent&) {
  if (debug_level > 1) debug_log("quor_line_edit::pasteEvent()\n");
  // The event is not skipped, so the control's own paste never runs, and text is not pasted twice.
  manual_clipboard_paste();
}

input_key line_edit_input_key(const wxKeyEvent& event) {
  input_key key;
  key.code = line_edit_key_code(event.GetKeyCode());
  key.ctrl = event.ControlDown();
  key.shift = event.ShiftDown();
  key.alt = event.AltDown();
  key.meta = event.MetaDown();
  return key;
}

void quor_line_edit::key_down_handler(wxKeyEvent& event) {
  input_key key = line_edit_input_key(event);
  // Keys the editor does not take go on to the control, which types them.
  if (!editor.key_pressed(key)) event.Skip();
}

void quor_line_edit::key_up_handler(wxKeyEvent& event) {
  editor.key_released(line_edit_key_code(event.GetKeyCode()));
  // Key-ups always go on to the control after the editor has seen them.
  event.Skip();
}

void quor_line_edit::wheel_handler(wxMouseEvent& event) {
  // The wheel event is not skipped, so the control does not scroll itself. The editor decides what
  // the wheel does.
  editor.mouse_wheel(event.GetWheelRotation(), event.GetWheelDelta());
}
