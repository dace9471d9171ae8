// One record line of the updater's file lists (the local manifest and the server's list):
// hash, blanks, decimal size, blanks, and the name to the end of the line.
#pragma once

#include <string>

// Longest line either list may hold; a longer one is malformed (never cut: a cut name would be
// another file).
const int file_list_line_limit = 1023;
// A list is held whole while it is compared; these bound what a hostile or broken server (or
// file) can make it hold. A real soundpack has a few hundred files.
const int file_list_record_limit = 100000;
const long long file_list_text_limit = 16 * 1024 * 1024;  // bytes of hashes and names

struct file_list_record {
  std::string hash;
  std::string name;
  int size = 0;
};

enum class file_list_line_result {
  record,     // *out holds the record
  no_record,  // empty, blank or a "#" comment
  bad_hash,   // fewer than ten lowercase hexadecimal digits, or a hash with unprintable bytes
  bad_size,   // no decimal size, or one that does not fit in an int
  no_name,    // nothing after the size
  too_long,   // more than file_list_line_limit characters
};

// line need not end in a zero byte; every byte of it belongs to the line (a carriage return too).
file_list_line_result parse_file_list_line(const char* line, int length, file_list_record* out);

// The two log lines of a malformed line: what is wrong, then the line itself (unprintable bytes
// shown as '?', cut at the line limit). source is "file manifest" or "downloaded data".
void log_file_list_syntax_error(const char* source, file_list_line_result result, const char* line, int length);
