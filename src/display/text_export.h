// Saving what a text display has received, from its run record (so the server's own line
// breaks, not the wrapped screen lines): an HTML page in the game's colours, or plain text.
#pragma once

#include <cstdio>

class ansi_text_model;

// Both close the model's pending run first and write to an open stream that the caller
// closes; a failed write shows in the stream's error flag, for the caller to report.
void export_plain(ansi_text_model& model, std::FILE* file);
void export_html(ansi_text_model& model, std::FILE* file);

// The style class of a run: "white", "red", ... with "b" for bright or else "d" for dim;
// "bogus" (and a log line) for an index that is no colour.
const char* render_get_html_color(int index, int flags);
