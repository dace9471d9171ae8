// The client's one main frame: coordinates the connection, the panels and the timers.
#pragma once

#include <memory>
#include <vector>
#include <wx/timer.h>
#include "app/client_context.h"
#include "app/wx/toolkit_text.h"

#include "app/client_coordinator.h"
#include "app/frame_services.h"
#include "app/leave_dialogs.h"
#include "app/wx/main_text_panel.h"
#include "app/menu_bar_spec.h"
#include "app/pending_actions.h"
#include "app/session_log.h"
#include "app/wx/quor_frame.h"
#include "app/wx/reader_shell.h"
#include "reader/speechd_speech.h"
#include "util/background_threads.h"
#include "net/text_size_source.h"
#include "app/shutdown_countdown.h"
#include "display/wx/frame_background.h"
#include "display/partial_line_ticker.h"
#include "display/wx/quor_main_window.h"

class quor_dialog;
struct web_link;

class quor_mw : public quor_frame, private frame_services, private leave_actions {
 public:
  // The context outlives the frame. The frame's own threads (the session log, speech, browser
  // reapers) are stopped by the context's thread owner on an exit that never reaches the destructor.
  quor_mw(const wxString& title, const wxPoint& position, const wxSize& size, client_context& context);
  ~quor_mw() override;

  // Every "quit now" path ends here.
  void system_shutdown_handler() override;
  bool is_ready() const { return main_frame_ready; }
  int shutdown_value() const { return shutdown.value(); }
  quor_game_connection& connection() { return coordinator.connection(); }
  // Every command line of the client goes through here.
  void send_command(const char* text, bool echo) override { coordinator.send_command(text, echo); }
  void process_tagged_data(const char* name, const char* data, int length) {
    coordinator.process_tagged_data(name, data, length);
  }
  // Queues a clicked link for the next tick, so the click handler returns at once.
  void open_url(const char* url) { url_to_open.open_url(url); }
  // Places every panel in the client area.
  void layout_panels();
  // The text font or the button fonts to every panel, and into the character's settings.
  void apply_text_font();
  void apply_button_font();
  // The next tick gives the keyboard back to the input window (after a click elsewhere).
  void request_focus_return() { focus_return_requested = true; }
  void focus_input() {
    if (coordinator.services().focus_input) coordinator.services().focus_input();
  }

 private:
  enum { tick_timer_id = 6129, ping_timer_id = 6130 };
  enum { save_timer_id = 6131 };

  void OnTimer(wxTimerEvent& event);
  // Every item of the menu bar.
  void menu_handler(wxCommandEvent& event);
  void focus_handler(wxFocusEvent& event);
  // A check or radio item of a setting: the setter does the rest.
  void setting_item(const menu_entry& entry, bool checked);
  void toggle_automap();
  void toggle_docking();
  // The map size keys' step, by two pixels of cell size.
  void step_map_size(int delta);
  void connect_item();
  // The Connect dialog: the saved worlds; at start too when nothing chose a server.
  void connect_world_item();
  bool should_offer_worlds_at_start() const;
  void disconnect_item();
  // The File and Themes menus' own work: the log file, leaving, the fonts.
  void save_log_item();
  // The dialog of the player's aliases, triggers and timers; OK keeps what was edited.
  void automation_item();
  void save_and_quit_item();
  void change_text_font();
  void change_button_font();
  // Shows the dialog; none does nothing.
  void ask(leave_dialog which);
  leave_state state_for_leaving();
  bool is_connected() override { return connection().is_connected(); }
  void stop_asking_for_world() override;
  // Starts the browser on the page and, when it started, says so in the main text.
  void open_web_link(const web_link& link);
  void default_colors();
  // Switches the themes, remakes the background and lays the frame out again.
  void theme_change();
  void OnPingTimer(wxTimerEvent& event);
  void OnSaveTimer(wxTimerEvent& event);
  void OnClose(wxCloseEvent& event);
  void OnResize(wxSizeEvent& event);
  void repaint_handler(wxPaintEvent& event);
  void erase_handler(wxEraseEvent& event);
  void mouse_handler(wxMouseEvent& event);
  // Tick steps: a queued client message, then a clicked link.
  void show_pending_message();
  void open_pending_url();
  // Remakes the background image when it no longer fits the client area or the look changed.
  void regenerate_background(bool forced);

  void start_sounds();
  void verify_exit();
  void step_shutdown();
  // The last steps of an orderly exit: save what must survive, then destroy the frame.
  void close_down();

  // What the coordinator needs of the toolkit frame.
  void set_title(const char* title) override { SetTitle(toolkit_string(title)); }
  void relayout() override;
  void ring_bell() override;
  void rebuild_vote_menu() override;
  bool has_vote_menu() override;
  void add_vote_menu();
  void vote_menu_handler(int id);
  // "Find in Scrollback" (also Ctrl+F): asks for a text and shows the match before the last.
  void find_item();
  // The Accessibility menu's items other than its switches.
  void reader_item(int id);
  // "Muted Lines...": the player's mute patterns, one a line.
  void muted_lines_item();
  void name_drawn_panels();
  // Starts, switches or stops the session log as the character's setting says.
  void update_session_log();
  // A failed session log write is told once; the log stops and its setting goes off.
  void report_session_log_failure();
  void step_text_font_size(int delta) override;
  bool switch_audio_output(bool on) override;
  void setting_changed(setting_id id, int value) override;
  void system_audio_changed(int value) override;
  void refresh_menu_marks() override;
  // The game panels' menu entries: disabled and saying so while their panel is withheld.
  void refresh_game_entries();
  const char* client_uuid() const;

  wxTimer tick_timer;
  wxTimer ping_timer;
  wxTimer save_timer;
  // The main text window; a child window, so the toolkit destroys it with the frame.
  quor_main_window* main_window;
  main_text_panel main_panel{*main_window};
  client_context& context;
  VConfig& config() const { return context.settings; }
  client_coordinator coordinator;
  // The main text's size in characters, for a MUD server's window-size report.
  class main_text_grid : public text_size_source {
   public:
    explicit main_text_grid(quor_main_window*& window) : window(window) {}
    bool text_size(int* columns, int* lines) override;

   private:
    quor_main_window*& window;
  };
  main_text_grid text_grid{main_window};
  // The panels that have no window of their own, and the button bars (their buttons are the
  // frame's children, the bar that drives them is not a window).
  std::vector<std::shared_ptr<void>> windowless_panels;
  // Hidden until quitting or disconnecting asks; the toolkit destroys them with the frame.
  std::vector<quor_dialog*> dialogs;
  std::vector<menu_entry_state> game_entries_shown;
  shutdown_countdown shutdown;
  partial_line_ticker partial_line;
  frame_background background;
  // A clicked link and a client message wait here for the next tick.
  pending_url url_to_open;
  pending_message message_to_show;
  session_log session;
  // Screen-reader mode's text view and announcements, and its speech.
  std::unique_ptr<reader_shell> reader_view;
  speechd_speech speech;
  background_threads& threads;
  // After session and speech: released before they are destroyed.
  background_threads::stop_hook session_stop;
  background_threads::stop_hook speech_stop;
  std::string last_find_text;
  bool main_frame_ready = false;
  // A layout asked for since the last tick.
  bool layout_wanted = false;
  bool focus_return_requested = false;
  int last_layout_width = -1;
  int last_layout_height = -1;
  // Where the main text starts: the left column's width, which the logo must fit.
  int main_text_left = 0;

  wxDECLARE_EVENT_TABLE();
};
