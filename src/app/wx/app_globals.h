// Process-wide values set up by the application's start-up.
#pragma once

class quor_font;

// The text, button and large button fonts (created in that order at start-up).
extern quor_font* text_font;
extern quor_font* button_font;
extern quor_font* large_button_font;

class wxWindow;
// After a click on a panel: the keyboard goes back to the input line (1), unless the window
// floats on its own (0). A window outside the main frame gives its parent the focus.
int transfer_focus_main(wxWindow* window);
