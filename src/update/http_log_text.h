// Received bytes quoted in the debug log: cut short, and every byte outside printable ASCII
// written as \xNN so a server cannot put control sequences into the log.
#pragma once

const int http_log_excerpt_size = 160;

void http_log_excerpt(const char* text, char* out, int out_size);
