// The question before quitting while connected to a plain-mode world, made when it is asked:
// its text names the world. Quit and Cancel, and a check box not to ask again for this world.
#pragma once

#include "app/leave_dialogs.h"

class wxWindow;

// Shows the question modally; the answer goes to press_world_quit_button(). The check box is
// offered only for a saved world, which can keep the choice.
void ask_world_quit(wxWindow* parent, const char* world, bool saved_world, leave_actions& actions);
