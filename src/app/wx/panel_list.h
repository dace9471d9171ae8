// The frame's panels, in the order they are built, laid out and told of events.
#pragma once

#include <memory>
#include <vector>

#include "panels/panel.h"

class wxWindow;
class command_editor_frame;
class quor_main_window;

// Windows become children of the frame (the toolkit destroys them with it); panels without a
// window, and the views that are none (button bars, the popups, the channel window), are kept in
// `owned`. main_text is the frame's own panel of its main text window, which holds the docked
// automap and group display in the embedded layout.
std::vector<panel*> create_panels(wxWindow* frame, command_editor_frame& editor, panel& main_text,
                                  quor_main_window* text_window, std::vector<std::shared_ptr<void>>& owned);
