// Word and number reading shared by the status panels' payloads: words are runs of anything but
// blank, tab and newline; numbers read like the C library's decimal conversion, clamped to int.
#pragma once

// The first word at or after s, or null when only separators remain.
const char* status_first_word(const char* s);
// The word after the one s points into, or null.
const char* status_next_word(const char* s);
// Leading sign and digits; anything else reads as 0; overlong digit runs clamp to the int range.
int status_read_number(const char* word);
