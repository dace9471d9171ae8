#include "display/text_search.h"

#include <cctype>

#include "display/text_store.h"

namespace {

// The last start of `needle` in text[0, limit) (a start may not reach beyond length); -1 if none.
int last_match(const char* text, int length, int limit, const std::string& needle) {
  int n = (int)needle.size();
  int first = needle.empty() ? 0 : tolower((unsigned char)needle[0]);
  for (int at = (limit < length - n + 1 ? limit : length - n + 1) - 1; at >= 0; at--) {
    if (tolower((unsigned char)text[at]) != first) continue;
    int i = 1;
    while (i < n && tolower((unsigned char)text[at + i]) == tolower((unsigned char)needle[(size_t)i])) i++;
    if (i == n) return at;
  }
  return -1;
}

}  // namespace

void scrollback_search::start(const std::string& text) {
  needle = text;
  active = !text.empty();
  found_one = false;
}

void scrollback_search::end() {
  active = false;
  found_one = false;
}

bool scrollback_search::find_previous(text_store& store, text_match* match) {
  if (!active) return false;
  text_store::lock hold(store);
  int line = store.line_count();
  int limit = -1;  // the whole line
  if (found_one) {
    // Lines dropped or rewrapped since the last match leave it past the end: start at the bottom.
    if (last.line <= line) {
      line = last.line;
      limit = last.offset;
    }
  }
  for (; line >= 0; line--, limit = -1) {
    text_line l;
    if (!store.get_line(line, &l) || l.length < (int)needle.size()) continue;
    int at = last_match(l.text, l.length, limit < 0 ? l.length : limit, needle);
    if (at < 0) continue;
    last = {line, at};
    found_one = true;
    *match = {line, at, (int)needle.size()};
    return true;
  }
  return false;
}
