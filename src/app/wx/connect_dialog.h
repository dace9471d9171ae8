// File > Connect to a World: the saved worlds in a list with Add, Edit, Remove and Connect, all
// reachable by keyboard (Tab, the underlined letters, Enter to connect, Escape to close). A thin
// shell: the list and its rules are world_list's, the addresses world_connect's.
#pragma once

#include <functional>

#include "app/world_connect.h"

class wxWindow;

// Shows the dialog modally. connect: called with the chosen world once the dialog has closed;
// it returns a reason the world cannot be connected now, or null. save: the list changed.
void show_connect_dialog(wxWindow* parent, world_list& worlds, const std::function<const char*()>& busy,
                         const std::function<void(const world_entry&)>& connect,
                         const std::function<void()>& save);
