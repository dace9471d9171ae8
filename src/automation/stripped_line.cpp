/*
 * Removes escape sequences and carriage returns from a received line to give plain text, keeping
 * for each plain byte its raw offset and a list of colour sequences with their raw end, so the
 * colour in force at any raw offset can be rebuilt. colour_state follows the colour across lines
 * by keeping the colour sequences since the last reset, and colour_code turns a colour name into a
 * colour sequence.
 */
#include "automation/stripped_line.h"

#include <strings.h>

#include <cstring>

namespace {

// The length of the escape sequence at raw[at] (at least 1), and whether it is a colour
// sequence (ESC [ ... m) that resets everything (no parameters, or a lone 0).
int escape_length(const char* raw, int length, int at, bool* colour, bool* reset) {
  *colour = false;
  *reset = false;
  // A lone ESC at the end counts as one byte, and an ESC not followed by '[' as two.
  if (at + 1 >= length) return 1;
  if (raw[at + 1] != '[') return 2;
  int end = at + 2;
  while (end < length && !((unsigned char)raw[end] >= 0x40 && (unsigned char)raw[end] <= 0x7e)) end++;
  // A sequence with no final byte takes the rest of the line.
  if (end >= length) return length - at;
  if (raw[end] == 'm') {
    *colour = true;
    std::string parameters(raw + at + 2, (size_t)(end - at - 2));
    *reset = parameters.empty() || parameters == "0" || parameters == "00";
  }
  return end - at + 1;
}

}  // namespace

void stripped_line::set(const char* raw, int length) {
  plain.clear();
  offsets.clear();
  colours.clear();
  plain.reserve((size_t)length);
  // One more offset than plain bytes: the entry added after the loop maps the end of plain text to
  // the raw length.
  offsets.reserve((size_t)length + 1);
  int at = 0;
  while (at < length) {
    char c = raw[at];
    if (c == 27) {
      bool colour = false;
      bool reset = false;
      int n = escape_length(raw, length, at, &colour, &reset);
      // The end offset is stored, so the sequence counts as in force for text that starts right
      // after it.
      if (colour) colours.push_back({at + n, reset, std::string(raw + at, (size_t)n)});
      at += n;
      continue;
    }
    if (c != '\r') {
      plain += c;
      offsets.push_back(at);
    }
    at++;
  }
  offsets.push_back(length);
}

std::string stripped_line::colours_before(int at) const {
  std::string out;
  for (const colour_sequence& sequence : colours) {
    // Sequences are kept in raw order, so the first one ending after at ends the search.
    if (sequence.end > at) break;
    // A reset empties the result: red, reset, green gives just green.
    if (sequence.reset)
      out.clear();
    else
      out += sequence.bytes;
  }
  return out;
}

bool stripped_line::resets_before(int at) const {
  for (const colour_sequence& sequence : colours) {
    if (sequence.end > at) break;
    if (sequence.reset) return true;
  }
  return false;
}

void colour_state::feed(const char* raw, int length) {
  for (int at = 0; at < length;) {
    if (raw[at] != 27) {
      // memchr jumps to the next ESC; a stretch with none ends the feed.
      const void* next = memchr(raw + at, 27, (size_t)(length - at));
      if (!next) break;
      at = (int)((const char*)next - raw);
      continue;
    }
    bool colour = false;
    bool reset = false;
    int n = escape_length(raw, length, at, &colour, &reset);
    // Escape sequences that are not colour, such as cursor moves, leave the state unchanged.
    if (reset) {
      state.clear();
    } else if (colour) {
      state.append(raw + at, (size_t)n);
      // Only the newest sequences matter for the colour in force; the oldest go first.
      if (state.size() > max_bytes) {
        // Cutting at an ESC within the last max_bytes bytes keeps no sequence half; with none
        // there, everything goes.
        size_t cut = state.find('\x1b', state.size() - max_bytes);
        state.erase(0, cut == std::string::npos ? state.size() : cut);
      }
    }
    at += n;
  }
}

namespace {

const char* const names[] = {"black", "red", "green", "yellow", "blue", "magenta", "cyan", "white"};

}  // namespace

std::string colour_code(const std::string& name) {
  std::string rest = name;
  bool bright = false;
  // Prefixes are tried once each in this order and compared with case: "bright bold red" gives
  // red, but "bold bright red" leaves "bright red" and no match.
  for (const char* prefix : {"bright ", "light ", "bold "}) {
    if (rest.compare(0, strlen(prefix), prefix) == 0) {
      bright = true;
      rest = rest.substr(strlen(prefix));
    }
  }
  for (int n = 0; n < 8; n++)
    if (strcasecmp(rest.c_str(), names[n]) == 0)
      return std::string("\x1b[") + (bright ? "1;" : "0;") + std::to_string(30 + n) + "m";
  return std::string();
}

const char* colour_names() { return "black, red, green, yellow, blue, magenta, cyan, white (each may follow \"bright\")"; }
