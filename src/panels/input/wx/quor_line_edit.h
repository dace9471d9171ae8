// The command line: a multi-line toolkit text control whose keys, history and paste are the
// client's own (command_line_editor), which reaches the frame around it itself.
#pragma once

#include <wx/textctrl.h>

#include "app/command_line_editor.h"

// The client's code (command_keys.h) of a toolkit key code.
int line_edit_key_code(int toolkit_code);
// The client's key of a toolkit key event, with its modifiers.
input_key line_edit_input_key(const wxKeyEvent& event);

class quor_line_edit : public wxTextCtrl, private command_editor_view {
 public:
  quor_line_edit(wxWindow* parent, const wxString& name, command_editor_frame& frame);

  void submit_line() { editor.submit_line(); }
  void history_up() { editor.history_up(); }
  void history_down() { editor.history_down(); }
  void history_store(const std::string& text) { editor.history().history_store(text); }
  void select_history(int set) { editor.history().select_history(set); }
  // The "//history" listing text.
  std::string show_history() const { return editor.history().format_history(); }
  // Password prompts: drawn black on black, no history and no echo.
  void set_hidden_input(bool on);
  bool hidden_input() const { return editor.history().hidden_input(); }
  void set_font();
  void clear_input() override;
  void manual_clipboard_paste() override;

 private:
  void key_down_handler(wxKeyEvent& event);
  void key_up_handler(wxKeyEvent& event);
  void pasteEvent(wxClipboardTextEvent& event);
  void wheel_handler(wxMouseEvent& event);
  void apply_style(bool hidden);

  // The control.
  std::wstring get_text() override;
  long get_cursor() override { return GetInsertionPoint(); }
  void set_cursor(long position) override { SetInsertionPoint(position); }
  void set_text(const std::wstring& text) override;
  void get_selection(long& from, long& to) override { GetSelection(&from, &to); }
  void select_all() override { SetSelection(-1, -1); }
  void insert_line_break() override { WriteText("\n"); }
  void copy_selection() override;
  void apply_normal_style() override { apply_style(false); }

  command_line_editor editor;

  wxDECLARE_EVENT_TABLE();
};
