// The X11 selections, through the toolkit, the way desktop programs use them: a copy fills
// both PRIMARY (select to copy, middle-click to paste) and CLIPBOARD (Ctrl+C / Ctrl+V), and
// a paste takes CLIPBOARD, or PRIMARY when CLIPBOARD holds no text.
#pragma once

#include <string>

void set_clipboard_data(const std::string& text);
bool get_clipboard_data(std::string* text);
