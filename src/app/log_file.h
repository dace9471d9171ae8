// "Save Logfile": the main text's log written to the file the player chose, and the outcome
// told in the main text. The contents come from a writer, so this runs without a window.
#pragma once

#include <cstdio>
#include <functional>

#include "display/text_output.h"

// write puts the log into the open file. False when the file could not be opened or the
// writing failed (a full disk): the player is told the log was not saved.
bool save_log_file(const char* path, bool plain_text, const std::function<void(std::FILE*)>& write,
                   text_output& out);
