// The window names of the panels: the config commands find the panel to flash by them.
#pragma once

namespace panel_names {
const char* const input_window = "main input window";
const char* const main_text = "main text window";
const char* const direction_buttons = "direction buttons";
const char* const hint_buttons = "hint buttons";
const char* const fkey_buttons = "function key buttons";
const char* const popup_buttons = "popup buttons";
const char* const channel_window = "channel window";
const char* const group_display = "main group display";
const char* const status_display = "main status display";
const char* const status_bar = "main status bar";
const char* const automap = "main automap";
const char* const soundpack = "soundpack";
}  // namespace panel_names
