#include "app/quor_mw.h"

#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <wx/dcclient.h>
#include <wx/utils.h>

#include <wx/menu.h>

#include "app/app_globals.h"
#include "app/command_line.h"
#include "app/help_texts.h"
#include "app/menu_bar.h"
#include "app/menu_bar_spec.h"
#include "app/quor_dialogs.h"
#include "config/toolkit_fonts.h"
#include "display/quor_font.h"
#include "app/panel_list.h"
#include "app/vote_menu.h"
#include "audio/audio_mixer.h"
#include "audio/audio_output.h"
#include "config/vconfig.h"
#include "display/animation_list.h"
#include "display/redraw_queue.h"
#include "display/url_opening.h"
#include "display/theme_settings.h"
#include "util/debug_log.h"
#include "util/player_notices.h"

wxBEGIN_EVENT_TABLE(quor_mw, quor_frame)
  EVT_TIMER(quor_mw::tick_timer_id, quor_mw::OnTimer)
  EVT_TIMER(quor_mw::ping_timer_id, quor_mw::OnPingTimer)
  EVT_TIMER(quor_mw::save_timer_id, quor_mw::OnSaveTimer)
  EVT_CLOSE(quor_mw::OnClose)
  EVT_SIZE(quor_mw::OnResize)
  EVT_PAINT(quor_mw::repaint_handler)
  EVT_ERASE_BACKGROUND(quor_mw::erase_handler)
  EVT_MOUSE_EVENTS(quor_mw::mouse_handler)
  EVT_SET_FOCUS(quor_mw::focus_handler)
  EVT_MENU_RANGE(6000, 6127, quor_mw::menu_handler)
wxEND_EVENT_TABLE()

quor_mw::quor_mw(const wxString& title, const wxPoint& position, const wxSize& size)
    : quor_frame(nullptr, wxID_ANY, title, position, size),
      tick_timer(this, tick_timer_id),
      ping_timer(this, ping_timer_id),
      save_timer(this, save_timer_id),
      main_window(new quor_main_window(this, text_font)),
      coordinator(VConfig::instance(), *main_window, main_panel, *this) {
  main_frame = this;
  coordinator.connection().set_plain_by_default(plain_connections);
  set_url_open_handler([](const char* url, void* frame) { static_cast<quor_mw*>(frame)->open_url(url); }, this);
  SetBackgroundColour(*wxBLACK);
  // The background image covers the whole client area; the toolkit must not clear it first.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  regenerate_background(false);
  // The map rebuild request's commands go the way typed commands go.
  main_window->send_command = [this](const char* line) { coordinator.send_command(line, true); };
  for (panel* p : create_panels(this, coordinator, main_panel, main_window, windowless_panels))
    coordinator.add_panel(*p);
  SetMenuBar(build_menu_bar(main_menu_spec()));
  leave_actions& actions = *this;
  dialogs = {new quor_newbie_quit_dialog(this, actions), new quor_save_quit_dialog(this, actions),
             new quor_pgm_exit_dialog(this, actions), new quor_newbie_disconnect_dialog(this, actions),
             new quor_disconnect_dialog(this, actions)};
  refresh_menu_marks();
  VConfig::instance().set_setting_listener(&coordinator);
  layout_panels();
  if (coordinator.services().focus_input) coordinator.services().focus_input();
  main_frame_ready = true;
  tick_timer.Start(20);
  ping_timer.Start(15000);
  save_timer.Start(300000);
  start_sounds();
}

// Sounds the player left on start with the frame. Without an output the client runs silent and
// says so, but the saved choice stays: a device missing at one start (a headset unplugged, a
// sound server not yet up) must not silence every later start.
void quor_mw::start_sounds() {
  VConfig& config = VConfig::instance();
  if (!config.get_system_audio_enable() || switch_audio_output(true)) return;
  if (debug_level > 1)
    debug_log("Warning in quor_mw::delayed_initialization() - unable to open audio path.  Running silent.\n");
  player_notice("No sound device could be opened, so the game is silent for now. Enable Sounds stays on: the "
                "next start tries again.");
}

quor_mw::~quor_mw() {
  tick_timer.Stop();
  ping_timer.Stop();
  save_timer.Stop();
  connection().get_socket().close();
  VConfig::instance().set_setting_listener(nullptr);
  // The panel windows go with the frame: nothing may call them from here on.
  coordinator.remove_panels();
  set_url_open_handler(nullptr, nullptr);
  if (main_frame == this) main_frame = nullptr;
}

void quor_mw::system_shutdown_handler() {
  if (debug_level > 1) debug_log("quor_mw system_shutdown_handler.\n");
  shutdown.request();
}

void quor_mw::OnTimer(wxTimerEvent&) {
  if (!main_frame_ready) {
    if (debug_level > 1) debug_log("quor_mw::OnTimer() - constructor not finished?\n");
    return;
  }
  // A click elsewhere asked for the keyboard back once the toolkit is done with the click.
  if (focus_return_requested) {
    focus_return_requested = false;
    if (coordinator.services().focus_input) coordinator.services().focus_input();
  }
  // The game socket: connects on the first tick, then reads, parses and writes.
  connection().socket_handler(client_uuid());
  // Flashes and other animations of the panels advance by one tick.
  animation_tick(20);
  // While playing, one status report per burst of setting changes.
  coordinator.send_status_report_if_needed();
  // A prompt without its newline reaches the line trigger after three ticks.
  show_pending_message();
  open_pending_url();
  partial_line.tick(*main_window);
  // Whatever changed during this tick is drawn once, now.
  paint_requested_redraws();
  // The countdown comes last so a tick's other work finishes before the frame goes.
  step_shutdown();
}

void quor_mw::OnPingTimer(wxTimerEvent&) { connection().send_ping(); }

const char* quor_mw::client_uuid() const { return VConfig::instance().get_uuid(); }

void quor_mw::ring_bell() { wxBell(); }

void quor_mw::relayout() {
  layout_panels();
  Refresh();
}

// A start that fails leaves audio off; the caller then switches the setting off.
bool quor_mw::switch_audio_output(bool on) {
  if (!on) {
    // Switching off after a start that failed has nothing to stop.
    if (audio_enabled.load()) stop_audio();
    return true;
  }
  return start_audio() != 0;
}

// Only an existing "&Vote" menu is replaced; otherwise the entries appear at the next start.
void quor_mw::rebuild_vote_menu() {
  wxMenuBar* bar = GetMenuBar();
  if (!bar) return;
  int position = bar->FindMenu(vote_menu_title);
  if (position == wxNOT_FOUND) return;
  delete bar->Remove((size_t)position);
  std::vector<vote_menu_item> items = build_vote_menu(VConfig::instance());
  if (items.empty()) return;
  wxMenu* menu = new wxMenu;
  for (const vote_menu_item& item : items) {
    switch (item.kind) {
      case vote_menu_item::item:
        menu->Append(item.id, wxString::From8BitData(item.label.c_str()));
        break;
      case vote_menu_item::separator:
        menu->AppendSeparator();
        break;
      case vote_menu_item::check:
        menu->AppendCheckItem(item.id, wxString::From8BitData(item.label.c_str()));
        menu->Check(item.id, item.checked);
        break;
    }
  }
  bar->Insert((size_t)position, menu, vote_menu_title);
}

void quor_mw::step_shutdown() {
  switch (shutdown.step()) {
    case shutdown_countdown::step_result::nothing:
      return;
    case shutdown_countdown::step_result::force_exit:
      if (debug_level > 1) debug_log("quor_mw::shutdown - exit forced.\n");
      fflush(nullptr);
      _exit(0);
    case shutdown_countdown::step_result::close_now:
      if (debug_level > 1) debug_log("quor_mw::shutdown - requested exit\n");
      close_down();
      return;
  }
}

void quor_mw::close_down() {
  tick_timer.Stop();
  // The stream stops before the frame goes; the sources stay until the process ends.
  release_audio();
  VConfig::instance().save_system_config_file();
  Destroy();
}

// At most five minutes of setting changes are lost if the process is killed.
void quor_mw::OnSaveTimer(wxTimerEvent&) { VConfig::instance().save_system_config_file(); }

// A character in the game is logged off properly, or the player is asked first.
void quor_mw::verify_exit() {
  leave_state state = state_for_leaving();
  leave_dialog which = dialog_for_program_exit(state);
  if (which == leave_dialog::none) return system_shutdown_handler();
  // The server prepares the character for leaving while the player reads the question.
  if (which == leave_dialog::pgm_exit) send_command("quit -check", false);
  ask(which);
}

void quor_mw::OnClose(wxCloseEvent& event) {
  if (shutdown.value() != 1 && event.CanVeto()) {
    event.Veto();
    verify_exit();
    return;
  }
  close_down();
}

void quor_mw::OnResize(wxSizeEvent& event) {
  event.Skip();
  if (!main_frame_ready) {
    if (debug_level > 1)
      debug_log("quor_mw::OnResize() - windows bug triggered, constructor not yet finished.  Ignoring.\n");
    return;
  }
  wxSize client = GetClientSize();
  if (client.GetWidth() == last_layout_width && client.GetHeight() == last_layout_height) {
    if (debug_level > 1) debug_log("quor_mw::OnResize() - ignoring double resize.\n");
    return;
  }
  if (client.GetWidth() > 0 && client.GetHeight() > 0) {
    last_layout_width = client.GetWidth();
    last_layout_height = client.GetHeight();
  }
  regenerate_background(false);
  layout_panels();
  Refresh();
}

void quor_mw::apply_text_font() {
  for (panel* p : coordinator.get_panels()) p->on_text_font();
  if (text_font) store_text_font(*text_font);
}

void quor_mw::apply_button_font() {
  if (button_font) store_button_font(*button_font);
  for (panel* p : coordinator.get_panels()) p->on_button_font();
}

void quor_mw::layout_panels() {
  wxSize client = GetClientSize();
  int width = client.GetWidth() > 0 ? client.GetWidth() : last_layout_width;
  int height = client.GetHeight() > 0 ? client.GetHeight() : last_layout_height;
  const std::vector<panel*>& panels = coordinator.get_panels();
  std::vector<panel_placement> places = coordinator.lay_out(width, height);
  for (size_t i = 0; i < panels.size() && i < places.size(); i++) {
    const panel_placement& p = places[i];
    if (p.placed) panels[i]->place(p.x, p.y, p.width, p.height);
    if (p.placed && panels[i]->wanted().slot == layout_slot::main_text) main_text_left = p.x;
  }
}

void quor_mw::regenerate_background(bool forced) {
  theme_settings settings = current_theme_settings();
  wxSize client = GetClientSize();
  background.regenerate(client.GetWidth(), client.GetHeight(), settings.background_style, settings.background_theme,
                        forced);
}

void quor_mw::repaint_handler(wxPaintEvent&) {
  wxPaintDC dc(this);
  wxSize client = GetClientSize();
  background.repaint_handler(dc, client.GetWidth(), client.GetHeight(), current_theme_settings().layout,
                             main_text_left);
}

// The paint handler covers everything; clearing first would only flicker.
void quor_mw::erase_handler(wxEraseEvent&) {}

void quor_mw::show_pending_message() {
  std::string notices;
  if (take_player_notices(notices)) message_to_show.append(notices.c_str());
  if (!message_to_show.is_waiting()) return;
  connection().end_current_line();
  main_window->output_text(message_to_show.text());
  main_window->refresh();
  message_to_show.clear();
}

void quor_mw::open_pending_url() {
  std::string url;
  if (url_to_open.take(url)) start_browser_with_fallback(url.c_str(), message_to_show);
}

// A left click on the logo opens the game's web page at once.
void quor_mw::mouse_handler(wxMouseEvent& event) {
  event.Skip();
  if (!event.LeftIsDown() || !background.logo_hit(event.GetX(), event.GetY())) return;
  open_web_link(*find_web_link(menu_ids::web_site));
}

int transfer_focus_main(wxWindow* window) {
  if (!window) {
    if (debug_level > 1) debug_log("Error in transfer_focus_main() - null w?\n");
    return 0;
  }
  for (wxWindow* w = window; w; w = w->GetParent()) {
    // A floating window keeps its own focus.
    if (w->GetWindowStyleFlag() & wxFRAME_FLOAT_ON_PARENT) return 0;
    if (w == main_frame) {
      main_frame->focus_input();
      main_frame->request_focus_return();
      return 1;
    }
  }
  wxWindow* parent = window->GetParent();
  if (!parent) return 0;
  parent->SetFocus();
  return 1;
}
