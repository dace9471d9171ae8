/*
 * Decides which leave question, if any, a quit, save-and-quit or disconnect request raises;
 * supplies each question's texts; and carries out the button the player pressed. The dialog_for_
 * functions read a leave_state and return a leave_dialog. The toolkit shows that dialog's
 * leave_dialog_text and hands the pressed button back to press_leave_button, which acts through
 * leave_actions. Each step writes a trace line to the debug log when the debug level is above 1.
 * Log-off commands go out only after a fresh connection check, because the question can outlive
 * the connection.
 */
#include "app/leave_dialogs.h"

#include <algorithm>
#include <initializer_list>

#include "util/debug_log.h"

namespace {

// Indexed by leave_dialog, so the rows must stay in the enum's order; row 0 is the empty spec for
// none. button_count says how many of the three button slots are filled, in their left-to-right
// order.
const leave_dialog_spec specs[] = {
    {"", "", "", {}, 0},
    {"quor_newbie_quit_dialog",
     "Quit Vandrel?",
     "Your new character is not yet fully created.\nIf you quit now, your work may be lost.\n\nAre you sure?",
     {{leave_button::ok, "&Quit"}, {leave_button::cancel, "&Cancel"}},
     2},
    {"quor_save_quit_dialog",
     "Save and Leave Vandrel?",
     "Log off and save your character?",
     {{leave_button::ok, "&Save and Quit"}, {leave_button::cancel, "&Cancel"}},
     2},
    {"quor_pgm_exit_dialog",
     "Logoff Warning",
     "You are currently connected to the game.\n\nLog off and save your character?",
     {{leave_button::ok, "&Logoff"}, {leave_button::no, "&Exit Program"}, {leave_button::cancel, "&Cancel"}},
     3},
    {"quor_newbie_disconnect_dialog",
     "Disconnect Warning",
     "If you disconnect now, your new character may be lost!\n\nAre you sure?",
     {{leave_button::ok, "&Disconnect"}, {leave_button::cancel, "&Cancel"}},
     2},
    {"quor_disconnect_dialog",
     "Disconnect Warning",
     "You are currently connected to the game.\n\nIf possible, you should 'recall' and 'quit'\nto log off your "
     "character instead of disconnecting.\nOtherwise, your character may be stranded in\nthe game world without you "
     "controlling it.\n\nTo try to log off the game, click the 'Logoff' button.\nIf you really just want to "
     "disconnect, click 'Disconnect'.",
     {{leave_button::ok, "&Logoff"}, {leave_button::no, "&Disconnect"}, {leave_button::cancel, "&Cancel"}},
     3},
    // The message names the world: world_quit_message().
    {"quor_world_quit_dialog",
     "Quit Vandrel?",
     "",
     {{leave_button::ok, "&Quit"}, {leave_button::cancel, "&Cancel"}},
     2},
};

void log_handler(const char* line) {
  if (debug_level > 1) debug_log("%s", line);
}

// The connection can drop while the question is open. Disconnected, "quit" is the client's own
// word for ending the program, so the log-off lines must not be sent then: nobody is left to
// log off.
bool still_connected(leave_actions& actions) {
  if (actions.is_connected()) return true;
  log_handler("Warning - the connection ended while the question was open; nothing to log off.\n");
  return false;
}

// The game saves the character on "quit -f"; the pair goes twice after an empty line, so a
// half-typed command on the server side cannot swallow the first one.
void save_and_log_off(leave_actions& actions) {
  if (!still_connected(actions)) return;
  for (const char* line : {"", "recall", "quit -f", "recall", "quit -f"}) actions.send_command(line, false);
}

}  // namespace

const leave_dialog_spec& leave_dialog_text(leave_dialog which) {
  int n = static_cast<int>(which);
  // Any value outside the enum, count included, falls back to the empty row instead of reading
  // past the table.
  if (n < 0 || n >= static_cast<int>(leave_dialog::count)) n = 0;
  return specs[n];
}

const char* const world_quit_stop_asking_label = "&Do not ask again for this world";

std::string world_quit_message(const char* world) {
  // A null world name reads as an empty one.
  return std::string("You are connected to ") + (world ? world : "") + ". Quit anyway?";
}

// A plain-mode world has no character the client could log off: the player decides.
static bool asks_for_world(const leave_state& state) {
  // Needs both a connection and a non-empty name. A null or empty plain_world leaves the decision
  // to the creation and play checks that follow.
  return state.connected && state.plain_world && state.plain_world[0];
}

int leave_dialog_width(int content_width, int title_width) {
  // Title bars hold up to three buttons and a margin on each side; a quarter more covers a
  // window manager's title font being larger than the dialog's.
  const int title_bar_buttons = 3 * 24 + 2 * 12;
  // The title bar reserve is 3*24+2*12 = 96. A title 200 wide needs 200+50+96 = 346, so content
  // 300 wide gets 346, while content 400 wide keeps 400.
  return std::max(content_width, title_width + title_width / 4 + title_bar_buttons);
}

leave_dialog dialog_for_program_exit(const leave_state& state) {
  log_handler("quor_mw::verify_program_exit()\n");
  // The plain-mode world is checked first, so its question wins over the character dialogs; none
  // is returned when the player turned that question off. Creation is checked before play, so a
  // connection flagged as both gets the newbie question.
  if (asks_for_world(state)) return state.ask_for_world ? leave_dialog::world_quit : leave_dialog::none;
  if (state.connected && state.creating) {
    log_handler("quor_mw::verify_program_exit() - raising dialog for newbie create mode\n");
    return leave_dialog::newbie_quit;
  }
  if (state.connected && state.playing) return leave_dialog::pgm_exit;
  return leave_dialog::none;
}

leave_dialog dialog_for_save_and_quit(const leave_state& state) {
  log_handler("quor_mw::menu_file_save_and_quit()\n");
  if (asks_for_world(state)) return state.ask_for_world ? leave_dialog::world_quit : leave_dialog::none;
  // Same order as for the program exit. Only the playing case differs: it gives the save-and-quit
  // question.
  if (state.connected && state.creating) return leave_dialog::newbie_quit;
  if (state.connected && state.playing) return leave_dialog::save_quit;
  return leave_dialog::none;
}

leave_dialog dialog_for_disconnect(const leave_state& state) {
  // The plain-mode world is not consulted here; only creation or play while connected raises a
  // question.
  if (state.connected && state.creating) return leave_dialog::newbie_disconnect;
  if (state.connected && state.playing) return leave_dialog::disconnect;
  return leave_dialog::none;
}

void press_leave_button(leave_dialog which, leave_button button, leave_actions& actions) {
  // Cancel returns before any case, so no dialog's cancel sends or logs anything.
  if (button == leave_button::cancel) return;
  switch (which) {
    case leave_dialog::save_quit:
      if (button != leave_button::ok) return;
      log_handler("quor_save_quit_dialog::logoff_handler()\n");
      return save_and_log_off(actions);
    case leave_dialog::pgm_exit:
      if (button == leave_button::ok) {
        log_handler("quor_pgm_exit_dialog::logoff_handler()\n");
        return save_and_log_off(actions);
      }
      log_handler("quor_pgm_exit_dialog::quit_handler()\n");
      // Any button here other than ok is "Exit Program": it ends the program without logging the
      // character off.
      return actions.system_shutdown_handler();
    case leave_dialog::disconnect:
      if (button == leave_button::ok) {
        log_handler("quor_disconnect_dialog::logoff_handler()\n");
        if (!still_connected(actions)) return;
        // Unlike the save paths, this sends plain "quit", and only the last quit is sent with echo
        // set.
        for (const char* line : {"", "recall", "quit", "recall"}) actions.send_command(line, false);
        return actions.send_command("quit", true);
      }
      log_handler("quor_disconnect_dialog::disconnect_handler()\n");
      // No connection check on this path: "//disconnect" is sent without echo whatever the
      // connection's state.
      return actions.send_command("//disconnect", false);
    case leave_dialog::newbie_disconnect:
      if (button != leave_button::ok) return;
      log_handler("quor_newbie_disconnect_dialog::disconnect_handler()\n");
      return actions.send_command("//disconnect", false);
    case leave_dialog::newbie_quit:
      if (button != leave_button::ok) return;
      log_handler("quor_newbie_quit_dialog::quit_handler()\n");
      return actions.system_shutdown_handler();
    case leave_dialog::world_quit:
      // This path has no check box state, so the stop-asking choice is never recorded through it.
      return press_world_quit_button(button, false, actions);
    case leave_dialog::none:
    // Neither value names a shown dialog, so a press for either does nothing.
    case leave_dialog::count:
      return;
  }
}

void press_world_quit_button(leave_button button, bool stop_asking, leave_actions& actions) {
  // stop_asking_for_world runs first, so the choice is stored before an ok shuts the program down.
  if (stop_asking) actions.stop_asking_for_world();
  if (button != leave_button::ok) return;
  log_handler("quor_world_quit_dialog::quit_handler()\n");
  actions.system_shutdown_handler();
}
