/*
 * Saves the main text's log through a writer the caller supplies, reports the outcome in the main
 * text, and builds the file name the save dialog offers.
 */
#include "app/log_file.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "util/debug_log.h"

namespace {

// Writes the three pieces back to back, then refreshes so the message shows right away.
void tell(text_output& out, const char* before, const char* path, const char* after) {
  out.output_text(before);
  out.output_text(path);
  out.output_text(after);
  out.refresh();
}

}  // namespace

bool save_log_file(const char* path, bool plain_text, const std::function<void(std::FILE*)>& write,
                   text_output& out) {
  // Binary mode: the log's line ends are written as received.
  std::FILE* file = std::fopen(path, "wb");
  if (!file) {
    if (debug_level > 1) debug_log("Error in save_log_file() - unable to open '%s': %s.\n", path, strerror(errno));
    tell(out, "\n\nError - unable to open file '", path, "'.\nLogfile was not saved!\n\n");
    return false;
  }
  write(file);
  // A write that failed (a full disk, a quota) shows only here; claiming success would lose
  // the log without a word.
  bool failed = std::ferror(file) != 0;
  // fclose runs even after a write error, so the file is always closed. A failure at close counts
  // as well, because buffered data is only flushed then.
  if (std::fclose(file) != 0) failed = true;
  if (failed) {
    if (debug_level > 1) debug_log("Error in save_log_file() - writing '%s' failed.\n", path);
    tell(out, "\n\nError - unable to write file '", path, "'.\nLogfile was not saved completely!\n\n");
    return false;
  }
  tell(out, plain_text ? "\n\nPlain text log saved to file '" : "\n\nHTML log saved to file '", path, "'.\n\n");
  return true;
}

std::string suggested_log_name(const std::string& character, int year, int month, int day, bool plain_text) {
  std::string name = "vandrel-";
  // Every character other than a letter, digit, '-' or '_' becomes '_', so "a b!" gives
  // "vandrel-a_b_-" before the date. The cast keeps isalnum defined for negative char values.
  for (char c : character) name += std::isalnum((unsigned char)c) || c == '-' || c == '_' ? c : '_';
  if (!character.empty()) name += '-';
  char date[32];
  // The fields are zero-padded, so month 3 and day 4 become "03" and "04".
  std::snprintf(date, sizeof date, "%04d-%02d-%02d", year, month, day);
  return name + date + (plain_text ? ".txt" : ".html");
}
