// Which question leaving asks in which connection state, and what each answer sends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/leave_dialogs.h"
#include "support/log_capture.h"

namespace {

class recording_actions : public leave_actions {
 public:
  // An echoed command is recorded as "echo '...'" and any other as "send '...'", so the expected
  // lists can tell the two apart.
  void send_command(const char* text, bool echo) override {
    calls.push_back(std::string(echo ? "echo " : "send ") + "'" + text + "'");
  }
  void system_shutdown_handler() override { calls.push_back("shutdown"); }
  bool is_connected() override { return connected; }
  void stop_asking_for_world() override { calls.push_back("stop asking"); }
  std::vector<std::string> calls;
  bool connected = true;
};

const leave_state offline{false, false, false};
const leave_state logging_in{true, false, false};
const leave_state creating{true, true, false};
const leave_state playing{true, false, true};
// The world states add a world name and a flag that keeps the quit question. in_world_unasked
// clears that flag, and world_dropped clears the first flag. Both of those expect no dialog for
// any request.
const leave_state in_world{true, false, false, "Dark Isle", true};
const leave_state in_world_unasked{true, false, false, "Dark Isle", false};
const leave_state world_dropped{false, false, false, "Dark Isle", true};

}  // namespace

// For each connection state, the dialog that each of the three leave requests opens, or none.
TEST(LeaveDialogs, EachRequestAsksOnlyWhileACharacterIsInTheGame) {
  const struct {
    leave_state state;
    leave_dialog exit, save_quit, disconnect;
  } cases[] = {
      {offline, leave_dialog::none, leave_dialog::none, leave_dialog::none},
      {logging_in, leave_dialog::none, leave_dialog::none, leave_dialog::none},
      {creating, leave_dialog::newbie_quit, leave_dialog::newbie_quit, leave_dialog::newbie_disconnect},
      {playing, leave_dialog::pgm_exit, leave_dialog::save_quit, leave_dialog::disconnect},
      // A plain-mode world: quitting asks unless the player said not to; disconnecting does not.
      {in_world, leave_dialog::world_quit, leave_dialog::world_quit, leave_dialog::none},
      {in_world_unasked, leave_dialog::none, leave_dialog::none, leave_dialog::none},
      {world_dropped, leave_dialog::none, leave_dialog::none, leave_dialog::none},
  };
  for (const auto& c : cases) {
    // The three flags are printed as digits, so "101" marks the playing row when an expectation
    // fails.
    SCOPED_TRACE(std::to_string(c.state.connected) + std::to_string(c.state.creating) +
                 std::to_string(c.state.playing));
    // The same state goes to all three requests, so each row checks exit, save-and-quit and
    // disconnect together.
    EXPECT_EQ(dialog_for_program_exit(c.state), c.exit);
    EXPECT_EQ(dialog_for_save_and_quit(c.state), c.save_quit);
    EXPECT_EQ(dialog_for_disconnect(c.state), c.disconnect);
  }
}

// For each dialog and button: the exact commands sent or the shutdown called, and the one debug
// line naming the handler that ran.
TEST(LeaveDialogs, ButtonsSendTheGamesOwnCommands) {
  // save_quit OK and pgm_exit OK share this sequence: an empty command, then recall and "quit -f"
  // twice. Disconnect OK instead uses a plain "quit" and echoes the last one.
  const std::vector<std::string> save_and_log_off = {"send ''", "send 'recall'", "send 'quit -f'", "send 'recall'",
                                                     "send 'quit -f'"};
  const struct {
    leave_dialog dialog;
    leave_button button;
    std::vector<std::string> calls;
    const char* log;
  } cases[] = {
      {leave_dialog::save_quit, leave_button::ok, save_and_log_off, "quor_save_quit_dialog::logoff_handler()\n"},
      {leave_dialog::pgm_exit, leave_button::ok, save_and_log_off, "quor_pgm_exit_dialog::logoff_handler()\n"},
      // Exit Program quits without a word to the server.
      {leave_dialog::pgm_exit, leave_button::no, {"shutdown"}, "quor_pgm_exit_dialog::quit_handler()\n"},
      {leave_dialog::disconnect,
       leave_button::ok,
       {"send ''", "send 'recall'", "send 'quit'", "send 'recall'", "echo 'quit'"},
       "quor_disconnect_dialog::logoff_handler()\n"},
      {leave_dialog::disconnect, leave_button::no, {"send '//disconnect'"},
       "quor_disconnect_dialog::disconnect_handler()\n"},
      {leave_dialog::newbie_disconnect, leave_button::ok, {"send '//disconnect'"},
       "quor_newbie_disconnect_dialog::disconnect_handler()\n"},
      {leave_dialog::newbie_quit, leave_button::ok, {"shutdown"}, "quor_newbie_quit_dialog::quit_handler()\n"},
  };
  // The cases expect the handler's log line at this debug level. The old level is put back after
  // the loop, and because EXPECT failures do not end the test, the restore always runs.
  int saved = debug_level;
  debug_level = 2;
  for (const auto& c : cases) {
    SCOPED_TRACE(leave_dialog_text(c.dialog).class_name);
    // A fresh recorder and log capture for each case, so neither calls nor log text carry over
    // from the case before.
    recording_actions actions;
    log_capture log;
    press_leave_button(c.dialog, c.button, actions);
    EXPECT_EQ(actions.calls, c.calls);
    EXPECT_EQ(log.text(), c.log);
  }
  debug_level = saved;
}

// Disconnected, "quit" would end the program: the log-off buttons send nothing then.
TEST(LeaveDialogs, LogOffAfterTheConnectionEndedSendsNothing) {
  // The same log-off buttons as above, now with is_connected reporting false.
  const struct {
    leave_dialog dialog;
    leave_button button;
    std::vector<std::string> calls;
  } cases[] = {
      {leave_dialog::save_quit, leave_button::ok, {}},
      {leave_dialog::pgm_exit, leave_button::ok, {}},
      {leave_dialog::disconnect, leave_button::ok, {}},
      // The other buttons do not depend on the connection.
      {leave_dialog::pgm_exit, leave_button::no, {"shutdown"}},
      {leave_dialog::disconnect, leave_button::no, {"send '//disconnect'"}},
  };
  int saved = debug_level;
  debug_level = 2;
  for (const auto& c : cases) {
    SCOPED_TRACE(leave_dialog_text(c.dialog).class_name);
    recording_actions actions;
    // Simulates a connection that has already ended.
    actions.connected = false;
    log_capture log;
    press_leave_button(c.dialog, c.button, actions);
    EXPECT_EQ(actions.calls, c.calls);
    // The log says "nothing to log off" exactly when nothing was recorded: for the three log-off
    // buttons, and not for shutdown or the disconnect command.
    EXPECT_EQ(log.contains("nothing to log off"), c.calls.empty());
  }
  debug_level = saved;
}

// Every dialog except the enumerator with value 0: its last button is Cancel, and pressing it does
// nothing at all.
TEST(LeaveDialogs, CancelOnlyClosesAndEveryDialogOffersIt) {
  for (int n = 1; n < static_cast<int>(leave_dialog::count); n++) {
    leave_dialog which = static_cast<leave_dialog>(n);
    const leave_dialog_spec& spec = leave_dialog_text(which);
    SCOPED_TRACE(spec.class_name);
    // ASSERT stops this dialog's checks here, so the last-button index below is never read when
    // there are fewer than two buttons.
    ASSERT_GE(spec.button_count, 2);
    EXPECT_EQ(spec.buttons[spec.button_count - 1].id, leave_button::cancel);
    EXPECT_STREQ(spec.buttons[spec.button_count - 1].label, "&Cancel");
    recording_actions actions;
    // Cancel is pressed while connected, so an empty call list shows that Cancel sends nothing
    // even when commands could go out.
    press_leave_button(which, leave_button::cancel, actions);
    EXPECT_TRUE(actions.calls.empty());
  }
}

TEST(LeaveDialogs, TitlesAndQuestions) {
  EXPECT_STREQ(leave_dialog_text(leave_dialog::pgm_exit).title, "Logoff Warning");
  EXPECT_STREQ(leave_dialog_text(leave_dialog::pgm_exit).message,
               "You are currently connected to the game.\n\nLog off and save your character?");
  EXPECT_STREQ(leave_dialog_text(leave_dialog::save_quit).title, "Save and Leave Vandrel?");
  EXPECT_STREQ(leave_dialog_text(leave_dialog::newbie_quit).title, "Quit Vandrel?");
  // buttons[1] is the disconnect dialog's second button.
  EXPECT_STREQ(leave_dialog_text(leave_dialog::disconnect).buttons[1].label, "&Disconnect");
  EXPECT_STREQ(leave_dialog_text(leave_dialog::newbie_disconnect).message,
               "If you disconnect now, your new character may be lost!\n\nAre you sure?");
}

// The world's quit message names the world. The stop-asking tick is passed to
// press_world_quit_button apart from the button. It is applied whenever it is set, before shutdown
// on OK and also on Cancel.
TEST(LeaveDialogs, TheWorldsQuestionNamesItAndKeepsTheTickWhateverTheButton) {
  EXPECT_EQ(world_quit_message("Dark Isle"), "You are connected to Dark Isle. Quit anyway?");
  const struct {
    leave_button button;
    bool stop_asking;
    std::vector<std::string> calls;
  } cases[] = {
      {leave_button::ok, false, {"shutdown"}},
      {leave_button::ok, true, {"stop asking", "shutdown"}},
      {leave_button::cancel, true, {"stop asking"}},
      {leave_button::cancel, false, {}},
  };
  for (const auto& c : cases) {
    recording_actions actions;
    // Each case starts with a fresh recorder, so the expected list is the whole effect of one
    // press.
    press_world_quit_button(c.button, c.stop_asking, actions);
    EXPECT_EQ(actions.calls, c.calls) << (int)c.button << c.stop_asking;
  }
  recording_actions actions;
  // Through the general press_leave_button, the world dialog's OK only shuts down and never calls
  // stop_asking_for_world.
  press_leave_button(leave_dialog::world_quit, leave_button::ok, actions);
  EXPECT_EQ(actions.calls, std::vector<std::string>{"shutdown"});
}

// leave_dialog_width must fit both the question and the title beside the title-bar buttons.
TEST(LeaveDialogs, WideEnoughForTheTitleBesideTheTitleBarsButtons) {
  struct width_case {
    int content, title;
  };
  // A narrow question with a long title ("Save and Leave Vandrel?"), a wide question with a
  // short title, and both alike.
  const width_case cases[] = {{180, 170}, {420, 90}, {200, 200}, {0, 0}};
  for (const width_case& c : cases) {
    // For {180, 170}: 170 + 170/4 + 72 = 170 + 42 + 72 = 284, which is more than 180, so the title
    // decides the width. For {0, 0} the width is still at least 72.
    int width = leave_dialog_width(c.content, c.title);
    EXPECT_GE(width, c.content) << c.content << " " << c.title;
    // Room for the title, a quarter more, and three title-bar buttons.
    EXPECT_GE(width, c.title + c.title / 4 + 72) << c.content << " " << c.title;
  }
  // For {420, 90} the title needs only 90 + 22 + 72 = 184, so the width is exactly the content
  // width, 420.
  EXPECT_EQ(leave_dialog_width(420, 90), 420);
}
