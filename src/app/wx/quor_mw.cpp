#include "app/wx/quor_mw.h"
#include "app/wx/toolkit_text.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <unistd.h>
#include <wx/dcclient.h>
#include <wx/utils.h>

#include <wx/menu.h>
#include <wx/textdlg.h>

#include "app/wx/app_globals.h"
#include "app/client_context.h"
#include "app/help_texts.h"
#include "app/wx/menu_bar.h"
#include "app/menu_bar_spec.h"
#include "app/wx/quor_dialogs.h"
#include "app/wx/toolkit_text.h"
#include "display/wx/accessibility_gtk.h"
#include "config/wx/toolkit_fonts.h"
#include "display/wx/quor_font.h"
#include "app/wx/panel_list.h"
#include "panels/panel_names.h"
#include "app/vote_menu.h"
#include "app/vote_reminder.h"
#include "audio/audio_mixer.h"
#include "audio/audio_output.h"
#include "config/vconfig.h"
#include "display/animation_list.h"
#include "display/redraw_queue.h"
#include "display/url_opening.h"
#include "display/theme_settings.h"
#include "display/text_grid_size.h"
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
  EVT_MENU(menu_ids::automation, quor_mw::menu_handler)
  EVT_MENU(menu_ids::session_log, quor_mw::menu_handler)
  EVT_MENU(menu_ids::connect_world, quor_mw::menu_handler)
  EVT_MENU_RANGE(menu_ids::reader_first, menu_ids::reader_last, quor_mw::menu_handler)
wxEND_EVENT_TABLE()

quor_mw::quor_mw(const wxString& title, const wxPoint& position, const wxSize& size, client_context& context)
    : quor_frame(nullptr, wxID_ANY, title, position, size),
      tick_timer(this, tick_timer_id),
      ping_timer(this, ping_timer_id),
      save_timer(this, save_timer_id),
      main_window(new quor_main_window(this, text_font)),
      context(context),
      coordinator(context.settings, *main_window, main_panel, *this),
      threads(context.threads),
      // What is still waiting reaches the disk, and speech ends, on an exit that skips the close.
      session_stop(threads.on_stop("session log", [this] { session.stop(); })),
      speech_stop(threads.on_stop("speech", [this] { speech.set_enabled(false); })) {
  coordinator.set_options(context.options);
  coordinator.connection().set_plain_by_default(context.options.plain_connections);
  coordinator.connection().set_text_size_source(&text_grid);
  if (!context.options.server.empty()) {
    game_server_address chosen;
    if (parse_game_server_override(context.options.server.c_str(), &chosen)) coordinator.connection().set_server(chosen);
  }
  set_url_open_handler([](const char* url, void* frame) { static_cast<quor_mw*>(frame)->open_url(url); }, this);
  SetBackgroundColour(*wxBLACK);
  // The background image covers the whole client area; the toolkit must not clear it first.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  regenerate_background(false);
  main_window->set_text_tap([this](const char* text, int length) {
    session.append(text, length);
    coordinator.reader().shown_text(text, length);
  });
  // The map rebuild request's commands go the way typed commands go.
  main_window->send_command = [this](const char* line) { coordinator.send_command(line, true); };
  for (panel* p : create_panels(this, coordinator, main_panel, main_window, windowless_panels))
    coordinator.add_panel(*p);
  name_drawn_panels();
  reader_view = std::make_unique<reader_shell>(this, coordinator.reader(), coordinator.services(),
                                               (int)coordinator.reader().mirror_lines());
  coordinator.reader().set_outputs(reader_view.get(), &speech);
  coordinator.apply_reader_settings();
  SetMenuBar(build_menu_bar(main_menu_spec()));
  add_vote_menu();
  leave_actions& actions = *this;
  dialogs = {new quor_newbie_quit_dialog(this, actions), new quor_save_quit_dialog(this, actions),
             new quor_pgm_exit_dialog(this, actions), new quor_newbie_disconnect_dialog(this, actions),
             new quor_disconnect_dialog(this, actions)};
  // The marks follow the settings, and the session log starts when the setting is on.
  refresh_menu_marks();
  config().set_setting_listener(&coordinator);
  layout_panels();
  if (coordinator.services().focus_input) coordinator.services().focus_input();
  main_frame_ready = true;
  if (should_offer_worlds_at_start()) CallAfter([this]() { connect_world_item(); });
  tick_timer.Start(20);
  ping_timer.Start(15000);
  save_timer.Start(300000);
  start_sounds();
}

// Sounds the player left on start with the frame. Without an output the client runs silent and
// says so, but the saved choice stays: a device missing at one start (a headset unplugged, a
// sound server not yet up) must not silence every later start.
void quor_mw::start_sounds() {
  VConfig& config = context.settings;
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
  config().set_setting_listener(nullptr);
  coordinator.reader().set_outputs(nullptr, nullptr);
  speech_stop.release();
  speech.set_enabled(false);
  // The panel windows go with the frame: nothing may call them from here on.
  coordinator.remove_panels();
  set_url_open_handler(nullptr, nullptr);
  main_window->set_text_tap(nullptr);
  session_stop.release();
  session.stop();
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
  // One layout for all the changes of this tick, however many the server's tags made.
  if (layout_wanted) {
    layout_wanted = false;
    layout_panels();
    Refresh();
  }
  // Settings the server changed, saved at most once a second and off this thread.
  config().save_when_due(std::chrono::steady_clock::now());
  // A prompt without its newline reaches the line trigger after three ticks.
  show_pending_message();
  report_session_log_failure();
  open_pending_url();
  partial_line.tick(coordinator.main_text_filter());
  coordinator.tick_automation(20);
  // The mirror grows by this tick's text in one piece, and its new lines are announced.
  coordinator.reader().tick();
  // Whatever changed during this tick is drawn once, now.
  paint_requested_redraws();
  // The countdown comes last so a tick's other work finishes before the frame goes.
  step_shutdown();
}

void quor_mw::OnPingTimer(wxTimerEvent&) { connection().send_ping(); }

const char* quor_mw::client_uuid() const { return config().get_uuid(); }

void quor_mw::ring_bell() { wxBell(); }

// Done by the next tick: a burst of tags that show and hide panels costs one layout.
void quor_mw::relayout() { layout_wanted = true; }

// A start that fails leaves audio off; the caller then switches the setting off.
bool quor_mw::switch_audio_output(bool on) {
  if (!on) {
    // Switching off after a start that failed has nothing to stop.
    if (audio_enabled.load()) stop_audio();
    return true;
  }
  return start_audio() != 0;
}

// The stored entries become the last menu of the bar at start-up.
void quor_mw::add_vote_menu() {
  if (wxMenu* menu = build_menu(build_vote_menu(config()))) GetMenuBar()->Append(menu, vote_menu_title);
}

// Only an existing "&Vote" menu is replaced; otherwise the entries appear at the next start.
void quor_mw::rebuild_vote_menu() { replace_menu(GetMenuBar(), vote_menu_title, build_vote_menu(config())); }

bool quor_mw::has_vote_menu() {
  wxMenuBar* bar = GetMenuBar();
  return bar && bar->FindMenu(vote_menu_title) != wxNOT_FOUND;
}

// The entries, "Vote For All" and the reminders switch.
void quor_mw::vote_menu_handler(int id) {
  time_t now = coordinator.now();
  VConfig& config = context.settings;
  auto open = [this](const char* url) { return start_browser_with_fallback(url, message_to_show, threads); };
  if (id == vote_menu_ids::vote_for_all) return vote_for_all(config, now, open);
  if (id != vote_menu_ids::reminders) {
    vote_for_entry(config, id - vote_menu_ids::first_entry, now, open);
    return;
  }
  connection().end_current_line();
  bool on = toggle_voting_reminders(config, *main_window, now);
  if (wxMenuItem* item = GetMenuBar()->FindItem(vote_menu_ids::reminders)) item->Check(on);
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
  session.stop();
  config().save_system_config_file();
  Destroy();
}

// At most five minutes of setting changes are lost if the process is killed.
void quor_mw::OnSaveTimer(wxTimerEvent&) { config().save_system_config_file(); }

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
    if (p.placed && reader_view && reader_view->shown() && panels[i]->wanted().slot == layout_slot::main_text) {
      // Screen-reader mode: the text view takes the lower part of the main text's place.
      int view_height = p.height * 2 / 5;
      panels[i]->place(p.x, p.y, p.width, p.height - view_height);
      reader_view->place(p.x, p.y + p.height - view_height, p.width, view_height);
    } else if (p.placed)
      panels[i]->place(p.x, p.y, p.width, p.height);
    else if (p.withheld)
      panels[i]->hide();
    if (p.placed && panels[i]->wanted().slot == layout_slot::main_text) main_text_left = p.x;
  }
  // A change of the connection's kind or a game panel's first tag comes with a new layout.
  refresh_game_entries();
}

void quor_mw::regenerate_background(bool forced) {
  theme_settings settings = current_theme_settings(config());
  wxSize client = GetClientSize();
  background.regenerate(client.GetWidth(), client.GetHeight(), settings.background_style, settings.background_theme,
                        forced);
}

void quor_mw::repaint_handler(wxPaintEvent&) {
  wxPaintDC dc(this);
  wxSize client = GetClientSize();
  background.repaint_handler(dc, client.GetWidth(), client.GetHeight(), current_theme_settings(config()).layout,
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
  if (url_to_open.take(url)) start_browser_with_fallback(url.c_str(), message_to_show, threads);
}

void quor_mw::update_session_log() {
  VConfig& config = context.settings;
  if (!config.get_session_log()) return session.stop();
  const char* name = config.get_name();
  if (session.is_running() && session.character() == name) return;
  const char* folder = quor_client_get_config_directory();
  if (!folder || quor_client_settings_in_memory_only()) {
    if (debug_level > 0) debug_log("Error in quor_mw::update_session_log(), no client folder for the log.\n");
    return;
  }
  session.start(std::string(folder) + "/logs", name);
}

void quor_mw::report_session_log_failure() {
  std::string failure;
  if (!session.take_failure(failure)) return;
  session.stop();
  connection().end_current_line();
  main_window->output_text("\nThe session log could not be written (");
  main_window->output_text(failure.c_str());
  main_window->output_text("); it has stopped.\n");
  main_window->refresh();
  config().set_session_log(0);
}

void quor_mw::find_item() {
  wxTextEntryDialog dialog(this, "Find the text (OK again finds the one before; Escape in the command line returns to the newest text):",
                           "Find in Scrollback", toolkit_string(last_find_text));
  name_text_fields(&dialog, "Text to find");
  if (dialog.ShowModal() == wxID_OK) {
    // The scrollback keeps UTF-8: the typed text is looked for as UTF-8.
    std::string text = client_text(dialog.GetValue());
    if (!text.empty()) {
      last_find_text = text;
      if (main_window->find_previous(text)) {
        if (debug_level > 1) debug_log("quor_mw::find_item() - found.\n");
      } else {
        if (debug_level > 1) debug_log("quor_mw::find_item() - no further match.\n");
        wxBell();
      }
    }
  }
  focus_input();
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
    if (quor_mw* frame = dynamic_cast<quor_mw*>(w)) {
      frame->focus_input();
      frame->request_focus_return();
      return 1;
    }
  }
  wxWindow* parent = window->GetParent();
  if (!parent) return 0;
  parent->SetFocus();
  return 1;
}

// The drawn panels tell a screen reader what they are and where their content can be heard.
void quor_mw::name_drawn_panels() {
  static const struct {
    const char* window;
    const char* name;
    const char* description;
  } names[] = {
      {panel_names::status_display, "Status display", "Alt+S speaks hit points, mana, movement and the enemy."},
      {panel_names::status_bar, "Status bar", nullptr},
      {panel_names::automap, "Map", "Alt+X speaks the room's exits."},
      {panel_names::group_display, "Group display", nullptr},
      {panel_names::channel_window, "Channel window", nullptr},
  };
  set_accessible_name(main_window, "Game text (drawn)",
                      "Screen-reader mode shows the same text in a text view below it; F6 moves there.");
  for (wxWindow* child : GetChildren())
    for (const auto& n : names)
      if (child->GetName() == n.window) set_accessible_name(child, n.name, n.description);
}

bool quor_mw::main_text_grid::text_size(int* columns, int* lines) {
  return window && window->textctrl && text_grid_size(window->textctrl->store, columns, lines);
}
