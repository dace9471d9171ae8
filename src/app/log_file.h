// "Save Logfile": the main text's log written to the file the player chose, and the outcome
// told in the main text. The contents come from a writer, so this runs without a window.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include "display/text_output.h"

// write puts the log into the open file. False when the file could not be opened or the
// writing failed (a full disk): the player is told the log was not saved.
bool save_log_file(const char* path, bool plain_text, const std::function<void(std::FILE*)>& write,
                   text_output& out);

// The name "Save Logfile" offers: "vandrel-CHARACTER-YYYY-MM-DD" with ".html" or ".txt" as the
// type asks. Characters a file name should not hold become '_'; without a character the part
// is left out ("vandrel-2026-12-13.txt").
std::string suggested_log_name(const std::string& character, int year, int month, int day, bool plain_text);
