#include "panels/input/wx/quor_input_window.h"

#include <algorithm>

#include "config/vconfig.h"
#include "display/wx/accessibility_gtk.h"
#include "display/wx/quor_bitmap.h"
#include "panels/panel_names.h"

wxBEGIN_EVENT_TABLE(quor_input_window, quor_embedded_window)
  EVT_SET_FOCUS(quor_input_window::focus_handler)
wxEND_EVENT_TABLE()

quor_input_window::quor_input_window(wxWindow* parent, const wxString& name, command_editor_frame& frame)
    : quor_embedded_window(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, name),
      edit(new quor_line_edit(this, name, frame)) {
  set_accessible_name(edit, "Command line", "Type a command and press Enter.");
}

const char* quor_input_window::name() const { return panel_names::input_window; }

void quor_input_window::attach(panel_context& context) {
  panel_services& services = context.services;
  services.set_password_mode = [this](bool on) { edit->set_hidden_input(on); };
  services.password_mode = [this] { return edit->hidden_input(); };
  services.select_history = [this](int set) { edit->select_history(set); };
  services.history_listing = [this] { return edit->show_history(); };
  services.focus_input = [this] { edit->SetFocus(); };
  services.type_into_input = [this](const std::wstring& text) {
    edit->SetFocus();
    if (text == L"\n")
      edit->submit_line();
    else
      edit->WriteText(wxString(text));
  };
}

// Each stage of the connection has its own history set; a new character starts unhidden.
void quor_input_window::on_connection(connection_event event) {
  switch (event) {
    case connection_event::connecting:
      return;
    case connection_event::connected:
      edit->select_history(1);
      return;
    case connection_event::playing:
      edit->select_history(2);
      edit->set_hidden_input(false);
      return;
    case connection_event::dropping:
      edit->select_history(0);
      return;
    case connection_event::dropped:
      return;
  }
}

layout_request quor_input_window::wanted() const {
  return {layout_slot::input, 0, std::max(VConfig::instance().get_input_height(), 24)};
}

void quor_input_window::resize_handler(bool) {
  wxSize size = GetClientSize();
  edit->SetSize(2, 1, std::max(size.GetWidth() - 4, 1), std::max(size.GetHeight() - 2, 1));
  repaint_frame();
}

void quor_input_window::repaint_internal(quor_bitmap* bitmap) {
  bitmap->Clear(color_black);
  int width = bitmap->GetWidth();
  int height = bitmap->GetHeight();
  if (animation_state.active()) {
    quor_rgb lit = animation_state.phase() ? color_white : color_black;
    bitmap->DrawFrame(width, height, quor_bitmap::frame_all, &lit);
  } else {
    bitmap->DrawFrame(width, height, quor_bitmap::frame_all);
  }
}

void quor_input_window::start_input_flash() {
  animation_state.reset(flash_steps, flash_step_ms);
  start_animation(this);
  repaint_frame();
}

bool quor_input_window::animation_callback(int elapsed_ms) {
  animation_state.advance(elapsed_ms);
  if (animation_state.changed()) repaint_frame();
  return animation_state.active();
}

// A direct blit would paint the black middle of the back buffer over the command line and
// hide its text until the next keystroke; a paint event draws the frame beneath the control.
void quor_input_window::repaint_frame() { Refresh(false); }

// The panel itself takes no typing: the command line does.
void quor_input_window::focus_handler(wxFocusEvent&) { edit->SetFocus(); }
