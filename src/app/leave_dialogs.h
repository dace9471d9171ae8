// Quitting or disconnecting while a character is in the game would strand it: these dialogs
// ask first and can log the character off with the game's own commands. Which dialog a
// request shows, the dialogs' texts and what each button does need no toolkit.
#pragma once

#include <string>

enum class leave_dialog { none, newbie_quit, save_quit, pgm_exit, newbie_disconnect, disconnect, world_quit, count };

// The button ids, in the order the toolkit dialog lays its row out.
enum class leave_button { ok, no, cancel };

struct leave_button_spec {
  leave_button id;
  const char* label;
};

struct leave_dialog_spec {
  const char* class_name;
  const char* title;
  const char* message;
  leave_button_spec buttons[3];
  int button_count;
};

const leave_dialog_spec& leave_dialog_text(leave_dialog which);

// A dialog's width: its content's, or more when the title would not fit in the title bar. A
// window manager cuts a long title ("Save and...Vandrel?") and keeps room beside it for its
// buttons; title_width is the title's text measured in a bold font.
int leave_dialog_width(int content_width, int title_width);

// Where the connection is when the player asks to leave.
struct leave_state {
  bool connected;
  bool creating;
  bool playing;
  // A plain-mode world: its name, and whether the player still wants the question.
  const char* plain_world = "";
  bool ask_for_world = true;
};

// The question's text with the world's name in it ("You are connected to NAME. Quit anyway?").
std::string world_quit_message(const char* world);
// The check box under it: not to ask again for this world.
extern const char* const world_quit_stop_asking_label;

// The window's close box. none: quit at once.
leave_dialog dialog_for_program_exit(const leave_state& state);
// "Save and Quit". none: quit at once.
leave_dialog dialog_for_save_and_quit(const leave_state& state);
// "Disconnect" while connected. none: disconnect at once.
leave_dialog dialog_for_disconnect(const leave_state& state);

// What the buttons do, through the main frame.
class leave_actions {
 public:
  virtual ~leave_actions() = default;
  virtual void send_command(const char* text, bool echo) = 0;
  virtual void system_shutdown_handler() = 0;
  virtual bool is_connected() = 0;
  // The world's question is not to be asked again (the player's tick in its check box).
  virtual void stop_asking_for_world() {}
};

// Runs a button's action; cancel only closes the dialog. Logs what it does.
void press_leave_button(leave_dialog which, leave_button button, leave_actions& actions);
// The world's question: ok quits, and the check box, when ticked, is kept whatever the button.
void press_world_quit_button(leave_button button, bool stop_asking, leave_actions& actions);
